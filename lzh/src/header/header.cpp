#include "lzh/header.h"

namespace lzh {

const MethodInfo* MemberHeader::method() const { return FindMethod(method_id); }

bool MemberHeader::is_directory() const {
  const MethodInfo* info = method();
  return names_directory || (info != nullptr && info->directory);
}

}  // namespace lzh
