#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "engine/platform/encoding.h"

namespace game::Utils {

engine::Md5Digest GetMD5(std::span<const std::byte> bytes);
/// Each UTF-16 unit outside ASCII counts as "?". Stored digests depend on that.
engine::Md5Digest GetMD5(std::string_view text);
/// 32 upper-case digits.
std::string GetMD5AsString(std::string_view text);
/// Throws if the file cannot be read.
engine::Md5Digest GetMD5ForFile(const std::filesystem::path& path);

/// The bytes of a Base64 text.
inline std::string FBSF(std::string_view text) { return engine::FromBase64(text); }

}  // namespace game::Utils
