// ViewModule: the module player screen (see view_module.h).
#include "music/view_module.h"

#include <initializer_list>
#include <new>
#include <string>
#include <string_view>

#include "data/ormu/ormu_data.h"
#include "music/player_screen.h"
#include "music/player_texts.h"
#include "music/player_views.h"
#include "music/sound_kit.h"
#include "pc/console.h"
#include "pc/key_codes.h"
#include "pc/video_memory.h"
#include "shell/config.h"
#include "shell/screenfx.h"
#include "textui/message_box.h"

// Runs the player from start to finish: ViewModule opens the kit, loads the song and paints the
// fixed texts, then run_main_loop polls the kit, repaints the numbers and the channel view, and
// handles at most one key per pass. Player carries the shared state; its settings member refers to
// the caller's record, so key changes outlast the call. Teardown goes backwards, from the blocks
// through the module to the kit.
bool ModuleRestartFlag = false;

namespace {

constexpr int LogoFirstRow = 13;

// Every kit error ends the program through the kit's error routine.
void check(int error) {
  if (error != KitOk) ReportKitError(error);
}

struct TextPart {
  uint8_t colour;
  std::string_view text;
};

// Parts of one line, each after the one before.
void put_parts(int column, int row, std::initializer_list<TextPart> parts) {
  for (const TextPart& part : parts) {
    PutPlayerText(column, row, part.colour, part.text);
    // One character fills one cell: in the first legend line "<" is at column 1, "/" at 2, ">  "
    // at 3 and the text at 6.
    column += static_cast<int>(part.text.size());
  }
}

void draw_legend() {
  put_parts(1, 14, {{15, "<"}, {7, "/"}, {15, ">  "}, {7, "Change pattern"}});
  put_parts(1, 15, {{15, "+"}, {7, "/"}, {15, "-  "}, {7, "Change volume"}});
  put_parts(37, 14,
            {{15, "PgUp"}, {7, "/"}, {15, "PgDn "}, {7, "= Change View "}, {8, "- "}, {15, "F10 "}, {7, "= "}});
}

// The blanks after "Looping" wipe out the end of the longer text when the two swap.
void draw_looping(bool looping) { PutPlayerText(69, 14, 7, looping ? "Looping     " : "Not Looping"); }

void draw_playing_line() { put_parts(1, 25, {{7, "Playing - press ["}, {15, "escape"}, {7, "] to stop."}}); }

void draw_song_lines(const KitModule& module, int volume) {
  PutPlayerText(1, 22, 7, "BPM: ");
  put_parts(1, 23, {{7, "Song: "}, {15, module.song_name}});
  const std::string length = std::to_string(module.song_length);
  put_parts(1, 24,
            {{7, "Row: "}, {8, "["}, {7, " 1"}, {8, "/"}, {7, "64"}, {8, "] "}, {7, "Position: "}, {8, "["},
             {7, " 1"}, {8, "/"}, {7, length}, {8, "] "}, {7, "Pattern:  1"}});
  PutPlayerText(60, 24, 7, "Volume: " + RightAlignedNumber(static_cast<uint32_t>(volume), 2) + "/64");
}

// Overwrites only the number fields painted by draw_song_lines, so the columns must match its
// texts: "Row: " fills columns 1 to 5 and the bracket 6, which puts the row number at 7. The kit
// counts rows and positions from 0; they are shown from 1.
void draw_numbers(const KitPlayInfo& info, int volume) {
  PutPlayerText(7, 24, 7, RightAlignedNumber(info.row + 1u, 2));
  PutPlayerText(25, 24, 7, RightAlignedNumber(info.position + 1u, 2));
  PutPlayerText(41, 24, 7, RightAlignedNumber(info.pattern, 2));
  PutPlayerText(68, 24, 7, RightAlignedNumber(static_cast<uint32_t>(volume), 2));
  PutPlayerText(6, 22, 7, std::to_string(info.tempo) + "   ");
}

char read_upper_key() {
  char key = pc::ReadKey();
  if (key >= 'a' && key <= 'z') key = static_cast<char>(key - 'a' + 'A');
  return key;
}

struct Player {
  ConfigData& settings;
  KitModule* module = nullptr;
  KitPlayInfo* info = nullptr;
  SpectrumPeaks peaks;
  bool end_flag = false;
  uint8_t last_key = 0;
};

void change_view(Player& p, int view) {
  p.settings.PlayerView = static_cast<uint8_t>(view);
  ClearViewRows();
  DrawViewHeader(view, *p.module, p.peaks);
}

void change_volume(Player& p, char key) {
  const int volume = AdjustPlayerVolume(p.settings.Volume, key);
  if (volume == p.settings.Volume) return;
  p.settings.Volume = static_cast<uint8_t>(volume);
  check(SetKitMasterVolume(volume));
}

void restart(Player& p) {
  ModuleRestartFlag = !ModuleRestartFlag;
  p.module->flags = ModuleRestartFlag ? 1 : 0;
  check(StopKitPlaying(p.module));
  check(PlayKitModule(p.module, 0, p.module->channel_count, 0, 0x7FFF));
}

void handle_extended_key(Player& p, uint8_t scan) {
  switch (scan) {
    case pc::ScanRight:
      check(SetKitPosition(p.info->position + 1));
      break;
    case pc::ScanLeft:
      // Wrapping backwards is done here: in a song of 20 orders, Left at 0 goes to 19. Right needs
      // no such test, since SetKitPosition takes one past the last order as the first.
      check(SetKitPosition(p.info->position == 0 ? p.module->song_length - 1 : p.info->position - 1));
      break;
    case pc::ScanPgUp:
      change_view(p, NextPlayerView(p.settings.PlayerView));
      break;
    case pc::ScanPgDn:
      change_view(p, PreviousPlayerView(p.settings.PlayerView));
      break;
    case pc::ScanF10:
      p.settings.Looping = p.settings.Looping ? 0 : 1;
      // run_main_loop may have set end_flag earlier in this same pass; clearing it lets F10 keep a
      // song going that has just wrapped.
      p.end_flag = false;
      draw_looping(p.settings.Looping != 0);
      break;
    case pc::ScanF9:
      restart(p);
      break;
    default:
      break;
  }
}

void handle_key(Player& p) {
  char key = read_upper_key();
  if (key == 0) {
    // A zero first byte marks an extended key. Its scan code must be read here, or the next pass
    // would take it for an ordinary key.
    p.last_key = static_cast<uint8_t>(pc::ReadKey());
    handle_extended_key(p, p.last_key);
    return;
  }
  p.last_key = static_cast<uint8_t>(key);
  if (key == '+' || key == '-') change_volume(p, key);
}

void run_main_loop(Player& p) {
  while (p.last_key != pc::KeyEscape && !p.end_flag) {
    check(GetKitInformation(p.info));
    if (p.info->loop_count > 0 && p.settings.Looping == 0) p.end_flag = true;
    UpdateChannelView(p.settings.PlayerView, *p.info, *p.module, p.peaks);
    draw_numbers(*p.info, p.settings.Volume);
    if (pc::KeyPressed()) handle_key(p);
  }
}

}  // namespace

int AdjustPlayerVolume(int volume, char key) {
  if (key == '+' && volume < 64) return volume + 1;
  if (key == '-' && volume > 0) return volume - 1;
  return volume;
}

void ViewModule(const ViewRequest& request) {
  Player p{request.Settings};
  const std::string name(request.FileName);
  pc::SetTextAttr(7);
  pc::ClearScreen();
  ApplyPaletteTheme(p.settings.Palette);
  // The byte offset of row 13 is (13 - 1) * 160 = 1920, with 80 cells of two bytes to a row.
  pc::WriteTextBlock((LogoFirstRow - 1) * 160, PlayerLogo, PlayerLogoSize);
  PutPlayerText(1, 25, 3, "Loading.. Please wait..");

  // An error ends the program; the settings are saved all the same.
  SetKitErrorCleanup(SaveConfig);
  check(SetKitDefaults());
  check(ParseKitEnvironment());
  check(ParseKitOptions());
  check(InitKit());
  check(PlayModuleFile(name.c_str(), 0, &p.module));
  check(SetKitMasterVolume(p.settings.Volume));

  SetCursorVisible(false);
  draw_legend();
  draw_looping(p.settings.Looping != 0);
  draw_playing_line();

  void* block = nullptr;
  check(AllocateKitBlock(sizeof(KitPlayInfo), &block));
  p.info = new (block) KitPlayInfo;
  check(AllocateKitBlock(sizeof(KitChannelInfo) * p.module->channel_count, &block));
  // Zeroed memory alone would leave note at 0 and command_name null; constructing the entries sets
  // NoNote and an empty text. The count is known only once the module is loaded.
  p.info->channels = new (block) KitChannelInfo[p.module->channel_count];
  p.info->channel_count = p.module->channel_count;
  check(SetKitMasterVolume(p.settings.Volume));
  draw_song_lines(*p.module, p.settings.Volume);
  DrawViewHeader(p.settings.PlayerView, *p.module, p.peaks);

  run_main_loop(p);

  // The channels go first because their pointer is kept inside info.
  check(FreeKitBlock(p.info->channels));
  check(FreeKitBlock(p.info));
  check(FreeKitModule(p.module));
  check(CloseKit());
  // Dropped only after CloseKit has succeeded, so an error during teardown still saves the
  // settings.
  SetKitErrorCleanup(nullptr);
  SetCursorVisible(true);
}
