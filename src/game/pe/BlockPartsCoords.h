#pragma once

#include <cstdint>
#include <vector>

#include "art/blocks/BlockArt.h"
#include "platform/Geometry.h"

namespace vlork {

// The outlines of the pieces each block kind breaks into: one XML document per kind, in
// pixels at size factor 1 about the block body's origin, y downward, corners clockwise on
// screen. Each document is parsed once for the whole run.
class BlockPartsCoords {
public:
    using Outline = std::vector<platform::Point>;

    static const char* const WOOD_BOARD;
    static const char* const ICE_BOARD;
    static const char* const STONE_BOARD;
    static const char* const WOOD_TRIANGLE;
    static const char* const ICE_TRIANGLE;
    static const char* const STONE_TRIANGLE;
    static const char* const WOOD_SQUARE;
    static const char* const ICE_SQUARE;
    static const char* const STONE_SQUARE;
    static const char* const WOOD_CIRCLE;
    static const char* const ICE_CIRCLE;
    static const char* const STONE_CIRCLE;

    // The outlines of one of the documents above, in part order.
    static const std::vector<Outline>& outlines(const char* document);
    // The document of a kind by material and shape identifiers (ItemInfo), or null.
    static const char* documentOf(std::int32_t materialType, std::int32_t shapeType);
    // An outline as convex pieces of positive winding that together cover it: the outline
    // itself when it is convex.
    static std::vector<Outline> convexPieces(const Outline& outline);
    // The twelve kinds with their outlines, for the art of the blocks and their parts.
    static std::vector<art::BlockArtSpec> artSpecs();
};

}  // namespace vlork
