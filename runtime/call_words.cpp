/*
 * Builds one invoker per argument count, 0 to kMostCallWords, at compile time. Each one casts the
 * entry to a __stdcall function of that many words and passes words[0..n-1].
 */
#include "runtime/call_words.h"

#include <array>
#include <utility>

namespace {

// Maps every index to CallWord, so a pack 0..n-1 expands into n word parameters.
template <std::size_t>
using Word = CallWord;

using Invoker = CallWord (*)(StdcallEntry entry, const CallWord* words);

template <std::size_t... I>
CallWord invoke_with(StdcallEntry entry, const CallWord* words) {
  using Function = CallWord(__stdcall*)(Word<I>...);
  return reinterpret_cast<Function>(entry)(words[I]...);
}

template <std::size_t... I>
constexpr Invoker invoker_for(std::index_sequence<I...>) {
  return &invoke_with<I...>;
}

template <std::size_t... N>
constexpr std::array<Invoker, sizeof...(N)> make_invokers(std::index_sequence<N...>) {
  return {invoker_for(std::make_index_sequence<N>())...};
}

// Entry n calls a function of n arguments.
constexpr std::array<Invoker, kMostCallWords + 1> kInvokers =
    make_invokers(std::make_index_sequence<kMostCallWords + 1>());

}  // namespace

CallWord invoke_stdcall(StdcallEntry entry, std::span<const CallWord> words) {
  // The word count picks the invoker with no check, so it must not exceed kMostCallWords.
  return kInvokers[words.size()](entry, words.data());
}
