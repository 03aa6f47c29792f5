// A row of layout items of fixed capacity, filled one item at a time, for
// the records whose number of values depends on the flags or the analysis
// type. Nothing is allocated; a text item refers to the caller's text.
#pragma once
#include "textout/layout.h"

#include <array>
#include <cstddef>
#include <span>
#include <utility>

template <std::size_t N> class ItemRow {
public:
  void add(FItem x) {
    if (n_ < N) v_[n_++] = x;
  }
  std::span<const FItem> items() const { return {v_.data(), n_}; }

private:
  template <std::size_t... I> static std::array<FItem, N> zeros(std::index_sequence<I...>) {
    return {{(static_cast<void>(I), FItem(0))...}};
  }
  std::array<FItem, N> v_ = zeros(std::make_index_sequence<N>{});
  std::size_t n_ = 0;
};
