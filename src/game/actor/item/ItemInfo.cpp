/*
 * Stores the constructor's arguments unchanged; the position stays empty until setPosition() gives
 * one.
 */
#include "game/actor/item/ItemInfo.h"

namespace vlork {

ItemInfo::ItemInfo(std::int32_t materialType, std::int32_t shapeType, double scale, bool hasGem, double rotation)
    : _materialType(materialType), _shapeType(shapeType), _scale(scale), _rotation(rotation), _hasGem(hasGem) {}

}  // namespace vlork
