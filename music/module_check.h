// What the kit reads of a module file itself, before the engine loads it:
// the format from the first 1084 bytes, the header checks that turn a
// damaged or impossible header into a message of its own, and the S3M
// instruments' C2 rates, which the engine does not keep.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

enum class ModuleKind : uint8_t { Unknown, Mod, S3m };

constexpr size_t ModuleIdentifyBytes = 1084;

// S3M: "SCRM" at 2Ch. MOD: one of the signatures at 1080 ("M.K.", "M!K!",
// "FLT4", "FLT8", "OCTA", "CD81", "nCHN", "nnCH").
ModuleKind IdentifyModule(const uint8_t* data, size_t size);
// The channel count of a MOD signature, 0 for none.
int ModSignatureChannelCount(const uint8_t signature[4]);

// KitOk or the KitError that says what is wrong with the header, the order
// list, the channel settings or the pattern data's length.
int CheckModuleImage(ModuleKind kind, const uint8_t* data, size_t size);

// The C2Spd of each S3M instrument, in instrument order (0 for an
// instrument header out of the file).
std::vector<uint32_t> ReadS3mC2Rates(const uint8_t* data, size_t size);
// The S3M header's flags byte (26h).
uint8_t ReadS3mFlags(const uint8_t* data, size_t size);
