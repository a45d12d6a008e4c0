#pragma once
// A set of the numbers 0..255 (word numbers, slot numbers).
#include <bitset>

namespace vext {

class NumberSet {
  public:
    bool contains(int n) const { return n >= 0 && n < 256 && bits_.test(static_cast<std::size_t>(n)); }
    void add(int n) { bits_.set(static_cast<std::size_t>(n)); }
    void remove(int n) { bits_.reset(static_cast<std::size_t>(n)); }
    void clear() { bits_.reset(); }
    bool empty() const { return bits_.none(); }
    int size() const { return static_cast<int>(bits_.count()); }

  private:
    std::bitset<256> bits_;
};

} // namespace vext
