#include <gtest/gtest.h>

#include "platform/MovieClip.h"
#include "platform/Runtime.h"
#include "platform/Sprite.h"

using namespace platform;

TEST(DisplayTree, AddingAPresentChildMovesItToTheTop) {
    auto parent = std::make_shared<Sprite>();
    auto a = std::make_shared<Sprite>();
    auto b = std::make_shared<Sprite>();
    parent->addChild(a);
    parent->addChild(b);
    parent->addChild(a);
    EXPECT_EQ(parent->getChildIndex(a.get()), 1);
    EXPECT_EQ(parent->getChildIndex(b.get()), 0);
}
