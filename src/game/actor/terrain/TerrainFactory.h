#pragma once

#include <box2d/box2d.h>

#include <functional>
#include <memory>
#include <string>

#include "game/actor/Actor.h"

namespace vlork {

class PhysicsData;

// Builds terrain and water pieces by id: the body from the body-shape table, the art by
// name. Terrain art is rasterised once into a bitmap of its own, ready to be drawn into the
// level's terrain picture; water keeps its live, looping clip.
class TerrainFactory {
public:
    // Makes a body of a named outline at (0, 0), or nullptr (creating nothing) for a name
    // it does not know.
    using BodyShapes = std::function<b2Body*(const std::string& name, b2World* world, b2BodyType type, void* userData)>;

    // With the game's body-shape table.
    TerrainFactory();
    // With another source of outlines (tools and tests).
    explicit TerrainFactory(BodyShapes shapes);
    ~TerrainFactory();
    TerrainFactory(const TerrainFactory&) = delete;
    TerrainFactory& operator=(const TerrainFactory&) = delete;

    // The new piece, its body at (x, y) / 30 metres and its costume at (x, y); nullptr when
    // the id names no piece or the table has no outline for it.
    ActorPtr createTerrainPiece(const platform::ContainerPtr& container, double x, double y, int pieceId);

    // Whether the table has an outline for the piece the id names.
    bool knowsOutline(int pieceId) const;

    // The body entry and the art clip an id names; empty for an id that names no piece.
    static std::string bodyName(int pieceId);
    static std::string artName(int pieceId);

private:
    static platform::DisplayObjectPtr rasterisedArt(const std::string& clipName);

    std::unique_ptr<PhysicsData> table_;
    BodyShapes shapes_;
};

}  // namespace vlork
