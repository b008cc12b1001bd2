#include "lzh/method.h"

#include <cstring>

namespace lzh {
namespace {

constexpr MethodInfo kMethods[] = {
    // method      id       dict stored  dir    decodes encodes
    {Method::kLh0, "-lh0-", 0, true, false, true, true},
    {Method::kLh1, "-lh1-", 12, false, false, true, false},
    {Method::kLh4, "-lh4-", 12, false, false, true, false},
    {Method::kLh5, "-lh5-", 13, false, false, true, true},
    {Method::kLh6, "-lh6-", 15, false, false, true, true},
    {Method::kLh7, "-lh7-", 16, false, false, true, true},
    {Method::kLhd, "-lhd-", 0, false, true, true, true},
    {Method::kLzs, "-lzs-", 11, false, false, true, false},
    {Method::kLz4, "-lz4-", 0, true, false, true, false},
    {Method::kLz5, "-lz5-", 12, false, false, true, false},
    {Method::kLh2, "-lh2-", 13, false, false, true, false},
    {Method::kLh3, "-lh3-", 13, false, false, true, false},
    {Method::kLhx, "-lhx-", 19, false, false, true, false},
    {Method::kLk7, "-lk7-", 16, false, false, true, false},
    {Method::kPm0, "-pm0-", 0, true, false, true, false},
    {Method::kPm1, "-pm1-", 14, false, false, true, false},
    {Method::kPm2, "-pm2-", 13, false, false, true, false},
};

}  // namespace

std::span<const MethodInfo> Methods() { return kMethods; }

const MethodInfo& InfoOf(Method method) {
  return kMethods[static_cast<int>(method)];
}

const MethodInfo* FindMethod(const uint8_t* id) {
  for (const MethodInfo& info : kMethods) {
    if (std::memcmp(info.id, id, 5) == 0) return &info;
  }
  return nullptr;
}

const MethodInfo* FindMethod(std::string_view id) {
  if (id.size() < 5) return nullptr;
  return FindMethod(reinterpret_cast<const uint8_t*>(id.data()));
}

}  // namespace lzh
