/*
 * Holds the terrain outlines as a table built on first use, and finds a piece in it by name for
 * the drawing code.
 */
#include "art/terrain/TerrainSilhouettes.h"

#include <cstring>

namespace art::terrain {

namespace {

using P = std::vector<platform::Point>;

[[maybe_unused]] Outline rock(P p, int record = 0) { return {std::move(p), record, true, Surface::Rock}; }
Outline ice(P p, int record = 0) { return {std::move(p), record, true, Surface::Ice}; }
[[maybe_unused]] Outline snow(P p, int record = 0) { return {std::move(p), record, true, Surface::Snow}; }
// Collision only: walls that reach above the art.
[[maybe_unused]] Outline hidden(P p, int record = 0) { return {std::move(p), record, false, Surface::Rock}; }

// Seven of the basin's points, from (125, 81) to (561, 67), also form basinHollow() in
// TerrainArt.cpp, so move them in both places.
std::vector<Silhouette> makeSilhouettes() {
    std::vector<Silhouette> s;

    // The basin under every water strip: the boundary of its seven given polygons.
    s.push_back({"Terrain37",
                 {ice({{13, 151}, {14, 91}, {58, 54}, {125, 81}, {86, 162}, {252, 347}, {314, 306}, {377, 331},
                       {560, 208}, {561, 67}, {631, 53}, {668, 62}, {677, 110}, {662, 215}, {588, 274},
                       {546, 236}, {378, 339}, {317, 315}, {256, 362}, {122, 261}})}});
    return s;
}

}  // namespace

const std::vector<Silhouette>& terrainSilhouettes() {
    // The table is never changed after this, so pointers into it stay valid, as the terrain clips'
    // drawing lambdas need.
    static const std::vector<Silhouette> all = makeSilhouettes();
    return all;
}

const Silhouette* findSilhouette(std::string_view name) {
    // A string_view compares the characters, not the pointers; an unknown name gives null.
    for (auto& s : terrainSilhouettes())
        if (name == s.name) return &s;
    return nullptr;
}

}  // namespace art::terrain
