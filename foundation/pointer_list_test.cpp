/*
 * Drives PointerList with real KeyValue and Modification items through growth, order, clearing,
 * look-up and release. Where unique_ptrs in the test keep the items, the list only borrows them.
 * The last test gives the items up with release() instead, so there releaseItems and OwnedList
 * have to free them.
 */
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

// Keys "0", "1", ... for |count| items.
std::vector<std::unique_ptr<KeyValue>> numberedPairs(int count) {
  // The vector owns the pairs, so it has to stay alive while a list that borrows them reads
  // through its pointers.
  std::vector<std::unique_ptr<KeyValue>> pairs;
  for (int i = 0; i < count; ++i)
    pairs.push_back(KeyValue::make(std::to_string(i).c_str(), ""));
  return pairs;
}

// Whether |list| holds exactly |pairs|, in their order.
void expectHolds(const KeyValueList& list,
                 const std::vector<std::unique_ptr<KeyValue>>& pairs) {
  // The counts are compared first, since a longer list would index past the end of |pairs|. A
  // failed ASSERT leaves only this helper; the calling test goes on.
  ASSERT_EQ(list.count(), static_cast<int32_t>(pairs.size()));
  for (int32_t i = 0; i < list.count(); ++i)
    ASSERT_EQ(list.at(i), pairs[static_cast<std::size_t>(i)].get()) << i;
}

TEST(PointerList, AnyInitialCapacityHoldsEveryItemInOrder) {
  // With 41 items each starting capacity has to grow: 10 goes through 20 and 40 to 80, 25 to 50,
  // and 1 doubles six times to 64. Requests below 1 start at 10.
  const std::vector<std::unique_ptr<KeyValue>> pairs = numberedPairs(41);
  for (int32_t requested : {0, -1, -100, INT32_MIN, 1, 10, 25}) {
    SCOPED_TRACE(requested);
    KeyValueList list(requested);
    EXPECT_EQ(list.count(), 0);
    for (const auto& pair : pairs) list.append(pair.get());
    expectHolds(list, pairs);
  }
}

TEST(PointerList, TenThousandItemsAreAllKeptInOrder) {
  const std::vector<std::unique_ptr<KeyValue>> pairs = numberedPairs(10000);
  // From 10 the array doubles ten times, to 10240, so the first items have to survive ten
  // reallocations.
  KeyValueList list(10);
  for (const auto& pair : pairs) list.append(pair.get());
  expectHolds(list, pairs);
  EXPECT_STREQ(list.at(9999)->key(), "9999");
}

TEST(PointerList, ClearForgetsItemsButKeepsThemAlive) {
  const std::vector<std::unique_ptr<KeyValue>> pairs = numberedPairs(3);
  KeyValueList list(1);
  list.append(pairs[0].get());
  list.append(pairs[1].get());
  list.clear();
  EXPECT_EQ(list.count(), 0);
  EXPECT_STREQ(pairs[0]->key(), "0");
  // The array still has room for two pointers after clear, and the next item goes to index 0
  // again.
  list.append(pairs[2].get());
  EXPECT_EQ(list.at(0), pairs[2].get());
  EXPECT_EQ(list.count(), 1);
}

TEST(PointerList, ContainsMatchesKeysWithoutCase) {
  std::unique_ptr<KeyValue> held = KeyValue::make("Mod Directory", "one");
  std::unique_ptr<KeyValue> emptyKey = KeyValue::make("", "x");
  KeyValueList list;
  std::unique_ptr<KeyValue> probe = KeyValue::make("MOD directory", "other");
  EXPECT_FALSE(list.contains(probe.get()));
  list.append(held.get());
  EXPECT_TRUE(list.contains(probe.get()));
  std::unique_ptr<KeyValue> otherEmpty = KeyValue::make("", "y");
  // An empty key is a key like any other: it matches only once an item with an empty key is held.
  EXPECT_FALSE(list.contains(otherEmpty.get()));
  list.append(emptyKey.get());
  EXPECT_TRUE(list.contains(otherEmpty.get()));
  std::unique_ptr<KeyValue> absent = KeyValue::make("Mod Directory2", "");
  EXPECT_FALSE(list.contains(absent.get()));
  EXPECT_EQ(list.count(), 2);
}

TEST(PointerList, ReleaseItemsReleasesEveryItemAndClears) {
  // Under the sanitizer build a missed or doubled release is reported.
  KeyValueList list(1);
  // release() leaves the list with the only pointer to each item; releaseItems wraps it in a
  // unique_ptr again to free it.
  for (int i = 0; i < 5; ++i) list.append(KeyValue::make("k", "v").release());
  releaseItems(list);
  EXPECT_EQ(list.count(), 0);
  // When |owned| goes out of scope, its deleter frees the Modification first and the list after
  // it.
  OwnedList<Modification> owned = makeOwnedList<Modification>(10);
  owned->append(Modification::make("n", "t", "", "g").release());
  EXPECT_EQ(owned->count(), 1);
}

}  // namespace
