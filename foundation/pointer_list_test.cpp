#include "foundation/pointer_list.h"

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A list seen as const lends its items as const.
static_assert(
    std::is_same_v<decltype(std::declval<const KeyValueList&>().at(0)),
                   const KeyValue*>);
static_assert(
    std::is_same_v<decltype(std::declval<KeyValueList&>().at(0)), KeyValue*>);

TEST(PointerList, CapacityBelowOneBecomesTen) {
  for (int32_t requested : {0, -1, -100, INT32_MIN}) {
    KeyValueList list(requested);
    EXPECT_EQ(list.capacity(), 10) << requested;
    EXPECT_EQ(list.count(), 0);
  }
  EXPECT_EQ(KeyValueList(1).capacity(), 1);
  EXPECT_EQ(KeyValueList(25).capacity(), 25);
}

TEST(PointerList, GrowsByDoublingAndKeepsPositions) {
  std::vector<std::unique_ptr<KeyValue>> pairs;
  KeyValueList list(10);
  std::vector<int32_t> capacityAfter;
  for (int i = 0; i < 41; ++i) {
    pairs.push_back(std::make_unique<KeyValue>(std::to_string(i).c_str(), ""));
    list.append(pairs.back().get());
    capacityAfter.push_back(list.capacity());
  }
  EXPECT_EQ(capacityAfter[9], 10);
  EXPECT_EQ(capacityAfter[10], 20);
  EXPECT_EQ(capacityAfter[19], 20);
  EXPECT_EQ(capacityAfter[20], 40);
  EXPECT_EQ(capacityAfter[39], 40);
  EXPECT_EQ(capacityAfter[40], 80);
  ASSERT_EQ(list.count(), 41);
  for (int i = 0; i < 41; ++i)
    EXPECT_EQ(list.at(i), pairs[static_cast<std::size_t>(i)].get()) << i;
}

TEST(PointerList, ClearForgetsItemsButKeepsThemAliveAndTheCapacity) {
  KeyValue first("a", "1");
  KeyValue second("b", "2");
  KeyValue third("c", "3");
  KeyValueList list(1);
  list.append(&first);
  list.append(&second);
  ASSERT_EQ(list.capacity(), 2);
  list.clear();
  EXPECT_EQ(list.count(), 0);
  EXPECT_EQ(list.capacity(), 2);
  EXPECT_STREQ(first.key(), "a");
  list.append(&third);
  EXPECT_EQ(list.at(0), &third);
  EXPECT_EQ(list.count(), 1);
  EXPECT_EQ(list.capacity(), 2);
}

TEST(PointerList, ContainsMatchesKeysWithoutCase) {
  KeyValue held("Mod Directory", "one");
  KeyValue emptyKey("", "x");
  KeyValueList list;
  KeyValue probe("MOD directory", "other");
  EXPECT_FALSE(list.contains(&probe));
  list.append(&held);
  EXPECT_TRUE(list.contains(&probe));
  KeyValue otherEmpty("", "y");
  EXPECT_FALSE(list.contains(&otherEmpty));
  list.append(&emptyKey);
  EXPECT_TRUE(list.contains(&otherEmpty));
  KeyValue absent("Mod Directory2", "");
  EXPECT_FALSE(list.contains(&absent));
  EXPECT_EQ(list.count(), 2);
}

TEST(PointerList, ReleaseItemsReleasesEveryItemAndClears) {
  // Under the sanitizer build a missed or doubled release is reported.
  KeyValueList list(1);
  for (int i = 0; i < 5; ++i) list.append(new KeyValue("k", "v"));
  releaseItems(list);
  EXPECT_EQ(list.count(), 0);
  EXPECT_EQ(list.capacity(), 8);
  OwnedList<Modification> owned = makeOwnedList<Modification>(10);
  owned->append(new Modification("n", "t", "", "g"));
  EXPECT_EQ(owned->count(), 1);
}

}  // namespace
