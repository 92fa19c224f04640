#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/Geometry.h"

namespace vlork {

// Describes one building block that a level offers: material, shape, size factor, gem,
// initial angle and, once taken from the items bar, where it was taken. The same object is
// shared by the bar item, the block and any later bar item made by an undo, so it is held
// by pointer and never copied.
class ItemInfo {
public:
    static constexpr std::int32_t MATERIAL_TYPE_WOOD = 100;
    static constexpr std::int32_t MATERIAL_TYPE_STONE = 101;
    static constexpr std::int32_t MATERIAL_TYPE_ICE = 102;
    static constexpr std::int32_t SHAPE_TYPE_SQUARE = 200;
    static constexpr std::int32_t SHAPE_TYPE_BOARD = 201;
    static constexpr std::int32_t SHAPE_TYPE_TRIANGLE = 202;
    static constexpr std::int32_t SHAPE_TYPE_CIRCLE = 203;

    static constexpr double WOOD_DENSITY = 32;
    static constexpr double WOOD_FRICTION = 8;
    static constexpr double WOOD_RESTITUTION = 0.14;
    static constexpr double ICE_DENSITY = 34;
    static constexpr double ICE_FRICTION = 2;
    static constexpr double ICE_RESTITUTION = 0.1;
    static constexpr double STONE_DENSITY = 38;
    static constexpr double STONE_FRICTION = 5.5;
    static constexpr double STONE_RESTITUTION = 0.12;

    ItemInfo(std::int32_t materialType, std::int32_t shapeType, double scale = 1, bool hasGem = false,
             double rotation = 0);
    ItemInfo(const ItemInfo&) = delete;
    ItemInfo& operator=(const ItemInfo&) = delete;

    std::int32_t materialType() const { return _materialType; }
    void setMaterialType(std::int32_t v) { _materialType = v; }
    std::int32_t shapeType() const { return _shapeType; }
    void setShapeType(std::int32_t v) { _shapeType = v; }
    // Pixels of the game content; empty until the block is taken from the bar.
    const std::optional<platform::Point>& position() const { return _position; }
    void setPosition(std::optional<platform::Point> p) { _position = p; }
    double scale() const { return _scale; }
    void setScale(double v) { _scale = v; }
    double rotation() const { return _rotation; }  // degrees
    void setRotation(double v) { _rotation = v; }
    bool hasGem() const { return _hasGem; }
    void setHasGem(bool v) { _hasGem = v; }

private:
    std::int32_t _materialType;
    std::int32_t _shapeType;
    std::optional<platform::Point> _position;
    double _scale;
    double _rotation;
    bool _hasGem;
};

using ItemInfoPtr = std::shared_ptr<ItemInfo>;

}  // namespace vlork
