#pragma once
// The item list of a model object: the vector of its owned items, wrapped so that
// every access able to change it counts as a change of the owning object for the
// caches that watch it (TV_Object::Watch). Reading goes through the const side;
// any non-const access (an element, an iterator, the vector itself) is taken as
// a change before it is handed out, so no way of editing the list is missed.

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "framework/persistent/item_blocks.h"
#include "framework/persistent/tv_object.h"

class TV_ItemList {
 public:
  using TList = std::vector<std::unique_ptr<TV_Object>, vardok_items::TListAllocator<std::unique_ptr<TV_Object>>>;
  using value_type = TList::value_type;
  using size_type = TList::size_type;
  using iterator = TList::iterator;
  using const_iterator = TList::const_iterator;

  explicit TV_ItemList(const TV_Object& AOwner) : FOwner(AOwner) {}
  TV_ItemList(const TV_ItemList&) = delete;
  TV_ItemList& operator=(const TV_ItemList&) = delete;

  // ---- Reading ----
  // Items the owner makes when first wanted are made before any access but a count.
  const TList& List() const {
    Ready();
    return FList;
  }
  operator const TList&() const { return List(); }
  size_type size() const noexcept {
    if (FOwner.ItemsPending()) [[unlikely]] {
      const size_t pending = FOwner.PendingItemCount();
      if (pending != TV_Object::kNoPendingCount) return pending;
    }
    return FList.size();
  }
  bool empty() const noexcept { return size() == 0; }
  size_type capacity() const noexcept { return FList.capacity(); }
  const value_type& operator[](size_type i) const { return List()[i]; }
  const value_type& front() const { return List().front(); }
  const value_type& back() const { return List().back(); }
  const_iterator begin() const { return List().begin(); }
  const_iterator end() const { return List().end(); }
  const_iterator cbegin() const { return List().cbegin(); }
  const_iterator cend() const { return List().cend(); }

  // ---- Changing ----
  TList& Edit() {
    Ready();
    FOwner.NoteWatchedChange();
    return FList;
  }
  operator TList&() { return Edit(); }
  value_type& operator[](size_type i) { return Edit()[i]; }
  value_type& front() { return Edit().front(); }
  value_type& back() { return Edit().back(); }
  iterator begin() { return Edit().begin(); }
  iterator end() { return Edit().end(); }
  void push_back(value_type&& v) {
    FirstRoom();
    Edit().push_back(std::move(v));
  }
  template <class... A>
  value_type& emplace_back(A&&... a) {
    FirstRoom();
    return Edit().emplace_back(std::forward<A>(a)...);
  }
  template <class... A>
  iterator emplace(const_iterator pos, A&&... a) {
    return Edit().emplace(pos, std::forward<A>(a)...);
  }
  iterator insert(const_iterator pos, value_type&& v) { return Edit().insert(pos, std::move(v)); }
  iterator erase(const_iterator pos) { return Edit().erase(pos); }
  iterator erase(const_iterator first, const_iterator last) { return Edit().erase(first, last); }
  void clear() { Edit().clear(); }
  // Room only: the items stay as they are.
  void reserve(size_type n) { FList.reserve(n); }
  void swap(TList& other) { Edit().swap(other); }
  TV_ItemList& operator=(TList&& other) {
    Edit() = std::move(other);
    return *this;
  }

 private:
  // The first item takes room for three: the allocator's smallest block holds that
  // much anyway, and an object of a few properties then grows its list once, not
  // two or three times.
  void FirstRoom() {
    if (FList.capacity() == 0) FList.reserve(3);
  }
  void Ready() const {
    if (FOwner.ItemsPending()) [[unlikely]] FOwner.MakePendingItems();
  }

  TList FList;
  const TV_Object& FOwner;
};
