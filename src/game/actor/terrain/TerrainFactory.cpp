/*
 * Turns a piece id into an actor by way of two names: the id gives an outline name for the body
 * source and an art name for the costume. Both constructors reduce their outline source to the one
 * shapes_ callable, so createTerrainPiece() need not know which is in use, while table_ is set
 * only when the factory owns the game's table. The body is made in the shared physics world first,
 * and only then is art fetched for it.
 */
#include "game/actor/terrain/TerrainFactory.h"

#include "game/actor/terrain/TerrainInfo.h"
#include "game/util/PhysVals.h"
#include "game/util/RasterisedArt.h"
#include "platform/Assets.h"
#include "platform/MovieClip.h"

#include "game/pe/PhysicsData.h"

namespace vlork {

namespace {

// Ids that name no piece: the numbers the table leaves out, and those past the last piece.
bool namesTerrainPiece(int n) { return n >= 1 && n <= 37 && n != 2 && n != 6 && n != 32; }

}  // namespace

TerrainFactory::TerrainFactory() : table_(std::make_unique<PhysicsData>()) {
    // The callable holds the table's address, not this factory's; table_ keeps the table alive for
    // as long as shapes_ can use it.
    shapes_ = [table = table_.get()](const std::string& name, b2World* world, b2BodyType type, void* userData) {
        return table->createBody(name, world, type, userData);
    };
}

TerrainFactory::TerrainFactory(BodyShapes shapes) : shapes_(std::move(shapes)) {}

// Defined here because deleting table_ needs the complete PhysicsData, which the header only
// forward-declares.
TerrainFactory::~TerrainFactory() = default;

std::string TerrainFactory::bodyName(int pieceId) {
    if (pieceId == TerrainInfo::WATER_1) return "Water1";
    // 1037 gives 37 and so "Terrain37"; 1002 gives 2, a gap in the numbering, and so an empty
    // name.
    const int n = pieceId - 1000;
    return namesTerrainPiece(n) ? "Terrain" + std::to_string(n) : std::string();
}

std::string TerrainFactory::artName(int pieceId) {
    if (pieceId == TerrainInfo::WATER_1) return "WaterAnim1MC";
    const int n = pieceId - 1000;
    return namesTerrainPiece(n) ? "Terrain" + std::to_string(n) + "MC" : std::string();
}

platform::DisplayObjectPtr TerrainFactory::rasterisedArt(const std::string& clipName) {
    auto holder = std::make_shared<platform::MovieClip>();
    // Missing art leaves the holder empty rather than null.
    if (auto bitmap = RasterisedArt::of(clipName)) holder->addChild(bitmap);
    return holder;
}

bool TerrainFactory::knowsOutline(int pieceId) const {
    const std::string name = bodyName(pieceId);
    if (name.empty() || !shapes_) return false;
    if (table_) return table_->entry(name) != nullptr;
    // Other outline sources are asked of a scratch world, so the game's world is left alone.
    b2World scratch(b2Vec2(0, 0));
    return shapes_(name, &scratch, b2_staticBody, nullptr) != nullptr;
}

ActorPtr TerrainFactory::createTerrainPiece(const platform::ContainerPtr& container, double x, double y, int pieceId) {
    const std::string name = bodyName(pieceId);
    // Box2D cannot create bodies while its world is locked, as it is during a step.
    if (name.empty() || !shapes_ || PhysVals::isLocked()) return nullptr;
    b2Body* body = shapes_(name, PhysVals::world(), b2_staticBody, nullptr);
    if (!body) return nullptr;
    body->SetTransform(b2Vec2(float(x / PhysVals::RATIO), float(y / PhysVals::RATIO)), 0);

    if (pieceId == TerrainInfo::WATER_1) {
        platform::DisplayObjectPtr clip = platform::createAsset(artName(pieceId));
        if (!clip) clip = std::make_shared<platform::MovieClip>();
        return Actor::create<Actor>(container, body, clip, Actor::TYPE_WATER);
    }
    return Actor::create<Actor>(container, body, rasterisedArt(artName(pieceId)), Actor::TYPE_TERRAIN);
}

}  // namespace vlork
