// A growable list of item pointers. A PointerList owns its array of
// pointers but never the items: whoever received an item releases it, with
// releaseItems, or by holding the list as an OwnedList, which releases the
// list and its items together.
#ifndef AMBERSHORE_FOUNDATION_POINTER_LIST_H_
#define AMBERSHORE_FOUNDATION_POINTER_LIST_H_

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "foundation/modification.h"

template <typename T>
class PointerList {
 public:
  static constexpr int32_t kDefaultCapacity = 10;

  // A capacity below 1 is replaced by the default.
  explicit PointerList(int32_t initialCapacity = kDefaultCapacity)
      : capacity_(initialCapacity < 1 ? kDefaultCapacity : initialCapacity) {
    resize(capacity_);
  }

  PointerList(const PointerList&) = delete;
  PointerList& operator=(const PointerList&) = delete;

  // Stores |item| at the end, doubling the array first when it is full.
  void append(T* item) {
    if (count_ == capacity_) {
      // A list cannot hold more items than its count can number.
      if (count_ == INT32_MAX) std::abort();
      capacity_ = capacity_ > INT32_MAX / 2 ? INT32_MAX : capacity_ * 2;
      resize(capacity_);
    }
    items_.get()[count_++] = item;
  }

  // The caller guarantees 0 <= position < count(). A list seen as const
  // lends its items as const.
  const T* at(int32_t position) const { return items_.get()[position]; }
  T* at(int32_t position) { return items_.get()[position]; }
  int32_t count() const { return count_; }

  // Forgets the items without releasing them; the array stays.
  void clear() { count_ = 0; }

  // Whether some held item equals |item| (held item on the left).
  bool contains(const T* item) const {
    for (int32_t i = 0; i < count_; ++i)
      if (*items_.get()[i] == *item) return true;
    return false;
  }

 private:
  struct Free {
    void operator()(T** items) const { std::free(items); }
  };

  // Gives the array room for |capacity| pointers. realloc can grow a large
  // array in place, where new and a copy would hold both arrays at once.
  void resize(int32_t capacity) {
    void* grown = std::realloc(items_.get(),
                               static_cast<std::size_t>(capacity) * sizeof(T*));
    if (grown == nullptr) std::abort();
    static_cast<void>(items_.release());
    items_.reset(static_cast<T**>(grown));
  }

  int32_t count_ = 0;
  int32_t capacity_;
  std::unique_ptr<T*, Free> items_;
};

using KeyValueList = PointerList<KeyValue>;
using ModificationList = PointerList<Modification>;

// Releases every item of |list|, in index order, and clears it.
template <typename T>
void releaseItems(PointerList<T>& list) {
  for (int32_t i = 0; i < list.count(); ++i)
    std::unique_ptr<T> released(list.at(i));
  list.clear();
}

// For the holder of a list and of the items in it: releasing the holder
// releases the items too.
template <typename T>
struct ListAndItemsDeleter {
  void operator()(PointerList<T>* list) const {
    std::unique_ptr<PointerList<T>> released(list);
    releaseItems(*released);
  }
};

template <typename T>
using OwnedList = std::unique_ptr<PointerList<T>, ListAndItemsDeleter<T>>;

template <typename T>
OwnedList<T> makeOwnedList(int32_t initialCapacity) {
  return OwnedList<T>(new PointerList<T>(initialCapacity));
}

#endif  // AMBERSHORE_FOUNDATION_POINTER_LIST_H_
