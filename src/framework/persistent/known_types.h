#pragma once
// A short process-wide list of dynamic types, lock-free: what a cast found out about a class
// holds for every object of that class, and the casts the object trees make (tens of
// thousands in a layout) search the class tree each time (type names compared as text
// across the libraries). A type the list has no room for is not remembered.

#include <array>
#include <atomic>
#include <typeinfo>

class TKnownTypes {
 public:
  bool Has(const std::type_info* AType) const {
    for (const auto& slot : FTypes) {
      const std::type_info* t = slot.load(std::memory_order_acquire);
      if (!t) return false;
      if (t == AType) return true;
    }
    return false;
  }
  void Add(const std::type_info* AType) {
    for (auto& slot : FTypes) {
      const std::type_info* expected = nullptr;
      if (slot.compare_exchange_strong(expected, AType, std::memory_order_acq_rel) || expected == AType) return;
    }
  }

 private:
  std::array<std::atomic<const std::type_info*>, 64> FTypes{};
};
