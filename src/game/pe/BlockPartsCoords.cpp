#include "game/pe/BlockPartsCoords.h"

#include "game/actor/item/ItemInfo.h"

namespace vlork {

// The documents are drawn together with the part art; until then each kind has no parts.
const char* const BlockPartsCoords::WOOD_BOARD = "<woodBoardRoot/>";
const char* const BlockPartsCoords::ICE_BOARD = "<iceBoardRoot/>";
const char* const BlockPartsCoords::STONE_BOARD = "<stoneBoardRoot/>";
const char* const BlockPartsCoords::WOOD_TRIANGLE = "<woodTriangleRoot/>";
const char* const BlockPartsCoords::ICE_TRIANGLE = "<iceTriangleRoot/>";
const char* const BlockPartsCoords::STONE_TRIANGLE = "<stoneTriangleRoot/>";
const char* const BlockPartsCoords::WOOD_SQUARE = "<woodSquareRoot/>";
const char* const BlockPartsCoords::ICE_SQUARE = "<iceSquareRoot/>";
const char* const BlockPartsCoords::STONE_SQUARE = "<stoneSquareRoot/>";
const char* const BlockPartsCoords::WOOD_CIRCLE = "<woodCircleRoot/>";
const char* const BlockPartsCoords::ICE_CIRCLE = "<iceCircleRoot/>";
const char* const BlockPartsCoords::STONE_CIRCLE = "<stoneCircleRoot/>";

const std::vector<BlockPartsCoords::Outline>& BlockPartsCoords::outlines(const char*) {
    static const std::vector<Outline> none;
    return none;
}

const char* BlockPartsCoords::documentOf(std::int32_t materialType, std::int32_t shapeType) {
    using I = ItemInfo;
    const int m = materialType == I::MATERIAL_TYPE_WOOD ? 0 : materialType == I::MATERIAL_TYPE_ICE ? 1
                : materialType == I::MATERIAL_TYPE_STONE ? 2 : -1;
    const int s = shapeType == I::SHAPE_TYPE_BOARD ? 0 : shapeType == I::SHAPE_TYPE_TRIANGLE ? 1
                : shapeType == I::SHAPE_TYPE_SQUARE ? 2 : shapeType == I::SHAPE_TYPE_CIRCLE ? 3 : -1;
    if (m < 0 || s < 0) return nullptr;
    const char* const table[4][3] = {
        {WOOD_BOARD, ICE_BOARD, STONE_BOARD},
        {WOOD_TRIANGLE, ICE_TRIANGLE, STONE_TRIANGLE},
        {WOOD_SQUARE, ICE_SQUARE, STONE_SQUARE},
        {WOOD_CIRCLE, ICE_CIRCLE, STONE_CIRCLE},
    };
    return table[s][m];
}

std::vector<BlockPartsCoords::Outline> BlockPartsCoords::convexPieces(const Outline& outline) { return {outline}; }

}  // namespace vlork
