// Directory search (find first / find next) over the cached listings.
#include <string>

#include "pc/dos.h"
#include "pc/dos/dos_state.h"
#include "pc/runtime/machine_internal.h"

namespace pc {
using namespace detail;

namespace {

// Serves find first and find next from directory listings, keeping running searches in a fixed set
// of slots in the shared DOS state. DosFindFirst resolves the folder, fills a slot and leaves its
// id in the caller's record; DosFindNext gets back to the slot through that id. Both finish in
// search_next, which moves the slot's cursor to the next match. The id joins a generation number
// to the slot index, so a record whose slot has since been reused is told there are no more files.
constexpr uint32_t SlotBits = 6;  // SearchSlots = 64
static_assert((1u << SlotBits) == SearchSlots);

SearchState* slot_of(uint32_t search_id) {
  if (search_id == 0) return nullptr;
  // Generation 5 in slot 3 is id 5 * 64 + 3 = 323; 323 & 63 gives back 3 and 323 >> 6 gives 5.
  SearchState& slot = dos_state().searches[search_id & (SearchSlots - 1)];
  if (!slot.active || slot.generation != (search_id >> SlotBits)) return nullptr;
  return &slot;
}

// A slot for a new search: the record's own one, a free one, or the one
// unused for longest (DOS programs never end a search explicitly).
uint32_t take_slot(uint32_t old_id) {
  DosState& s = dos_state();
  static uint32_t generation = 0;
  int chosen = -1;
  if (SearchState* own = slot_of(old_id)) chosen = static_cast<int>(own - s.searches);
  for (int k = 0; chosen < 0 && k < SearchSlots; ++k) {
    if (!s.searches[k].active) chosen = k;
  }
  if (chosen < 0) {
    chosen = 0;
    for (int k = 1; k < SearchSlots; ++k) {
      if (s.searches[k].last_used < s.searches[chosen].last_used) chosen = k;
    }
  }
  // Kept to 26 bits so that the shifted value fits the id. Zero is skipped because slot 0 would
  // then get id 0, which slot_of takes as no search.
  generation = (generation + 1) & ((1u << (32 - SlotBits)) - 1);
  if (generation == 0) generation = 1;
  s.searches[chosen] = SearchState{};
  s.searches[chosen].active = true;
  s.searches[chosen].generation = generation;
  return (generation << SlotBits) | static_cast<uint32_t>(chosen);
}

bool attributes_allowed(uint8_t entry, uint8_t wanted) {
  if (wanted == DosAttributeVolumeLabel) return false;  // no volume labels here
  const uint8_t special = DosAttributeHidden | DosAttributeSystem | DosAttributeDirectory;
  // Each special bit of the entry must have been asked for, so a hidden folder needs both bits.
  // Read-only and archive never exclude an entry.
  return (entry & special & ~wanted) == 0;
}

void fill(DosSearchRecord& record, std::string name, const EntryFacts& facts) {
  record.name = std::move(name);
  record.attribute = facts.attribute;
  record.size = facts.size;
  record.time = facts.time;
  record.date = facts.date;
}

uint16_t search_next(SearchState& slot, DosSearchRecord& record) {
  slot.last_used = ++dos_state().search_clock;
  // The cursor starts at -2 for ".", then -1 for ".."; from 0 on it indexes the listing.
  while (slot.next < 0) {
    bool dot = slot.next == -2;
    ++slot.next;
    if (!slot.with_dot_entries) continue;
    std::string name = dot ? "." : "..";
    if (!match_dos_mask(slot.mask, name)) continue;
    std::string path = dot ? slot.host_dir : slot.host_dir + "/..";
    EntryFacts facts = entry_facts(path, {});
    facts.attribute = DosAttributeDirectory;
    facts.size = 0;
    if (!attributes_allowed(facts.attribute, slot.attributes)) continue;
    fill(record, name, facts);
    return DosOk;
  }
  const auto& entries = slot.listing->entries;
  while (slot.next < static_cast<int64_t>(entries.size())) {
    const DirEntry& e = entries[static_cast<size_t>(slot.next++)];
    // The mask goes first because the facts may cost a stat. An entry gone since the listing was
    // read is skipped below.
    if (!match_dos_mask(slot.mask, e.fcb)) continue;
    EntryFacts facts = listed_entry_facts(*slot.listing, e);
    if (!facts.exists || !attributes_allowed(facts.attribute, slot.attributes)) continue;
    fill(record, e.dos_name, facts);
    return DosOk;
  }
  slot.active = false;
  slot.listing.reset();
  return DosErrorNoMoreFiles;
}

}  // namespace

uint16_t DosFindFirst(std::string_view mask, uint8_t attributes, DosSearchRecord& record) {
  NoteMachineWork();
  mask = mask.substr(0, mask.find('\0'));
  size_t cut = mask.find_last_of("\\/");
  // "C:*.TXT" has no separator, so it is cut after the colon into "C:" and "*.TXT".
  if (cut == std::string_view::npos && mask.size() >= 2 && mask[1] == ':') cut = 1;
  std::string_view folder = cut == std::string_view::npos ? std::string_view{}
                                                          : mask.substr(0, cut + 1);
  std::string_view pattern = cut == std::string_view::npos ? mask : mask.substr(cut + 1);

  ResolvedPath r;
  if (uint16_t error = resolve_path(folder, r)) return error;
  if (!r.exists || !r.is_directory) return DosErrorPathNotFound;
  DosMask dos_mask = make_dos_mask(pattern);
  if (!dos_mask.valid) return DosErrorNoMoreFiles;

  auto listing = dos_state().cache.get(r.host_path);
  if (!listing) return DosErrorPathNotFound;
  // Failures above return before this, leaving the record's earlier search intact.
  record.search_id = take_slot(record.search_id);
  SearchState& slot = *slot_of(record.search_id);
  slot.listing = std::move(listing);
  slot.host_dir = r.host_path;
  slot.mask = dos_mask;
  slot.attributes = attributes;
  slot.with_dot_entries = !r.is_root;
  slot.next = -2;
  return search_next(slot, record);
}

uint16_t DosFindNext(DosSearchRecord& record) {
  NoteMachineWork();
  SearchState* slot = slot_of(record.search_id);
  if (!slot) return DosErrorNoMoreFiles;
  return search_next(*slot, record);
}

}  // namespace pc
