/*
 * Builds block descriptions directly, with no game running, and reads their accessors back to pin
 * the constructor's defaults and the way a position is stored.
 */
#include <gtest/gtest.h>

#include "game/actor/item/ItemInfo.h"

using vlork::ItemInfo;

TEST(ItemInfo, TwoArgumentsLeaveScaleOneNoGemNoAngleAndNoPosition) {
    ItemInfo info(ItemInfo::MATERIAL_TYPE_ICE, ItemInfo::SHAPE_TYPE_TRIANGLE);
    // Compared with literal numbers, so renumbering the constants fails here.
    EXPECT_EQ(info.materialType(), 102);
    EXPECT_EQ(info.shapeType(), 202);
    EXPECT_EQ(info.scale(), 1);
    EXPECT_FALSE(info.hasGem());
    EXPECT_EQ(info.rotation(), 0);
    EXPECT_FALSE(info.position().has_value());
}

TEST(ItemInfo, APlacedUndoneAndReplacedBlockKeepsItsKindAndTakesTheNewPosition) {
    ItemInfo info(ItemInfo::MATERIAL_TYPE_WOOD, ItemInfo::SHAPE_TYPE_SQUARE, 1.4, true);
    // The second point must overwrite the first and leave material, shape, scale and gem as
    // constructed.
    info.setPosition(platform::Point{100, 200});
    info.setPosition(platform::Point{340, 120});
    EXPECT_EQ(info.materialType(), ItemInfo::MATERIAL_TYPE_WOOD);
    EXPECT_EQ(info.shapeType(), ItemInfo::SHAPE_TYPE_SQUARE);
    EXPECT_EQ(info.scale(), 1.4);
    EXPECT_TRUE(info.hasGem());
    ASSERT_TRUE(info.position().has_value());
    EXPECT_EQ(info.position()->x, 340);
    EXPECT_EQ(info.position()->y, 120);
}
