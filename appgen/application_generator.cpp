/*
 * Runs a fixed sequence of screens over background music, collects the caller's answers and
 * initials, and saves them as one record. The steps hand keys to each other through the keyboard
 * buffer: the key that ends the pause goes to the first form read, and the one that ends the
 * closing texts goes to the music loop. The file is written before the music plays out, so
 * pressing Esc in that last loop does not cost the caller the answers. A write error skips the
 * loop and becomes the exit code.
 */
#include "appgen/application_generator.h"

#include <cstdio>
#include <string>

#include "appgen/application_file.h"
#include "appgen/application_record.h"
#include "appgen/music_kit.h"
#include "appgen/packed_screen.h"
#include "appgen/pictures.h"
#include "pc/console.h"
#include "pc/dos.h"
#include "pc/key_codes.h"
#include "pc/video_bios.h"

namespace appgen {
namespace {

constexpr uint8_t Grey = 7, DarkGrey = 8, White = 15;
constexpr const char* MusicFile = "thrash.dat";
constexpr int StartVolume = 58;
// The start volume and the step are both even, so the volume meets its limits exactly: three steps
// up from 58 give 64.
constexpr int VolumeStep = 2;
constexpr size_t LineInputMax = 255;  // as typed; the record keeps 80

constexpr int PauseRow = 19;
constexpr int PauseColumn = 35;
constexpr const char* PauseText = "..pause..";

struct PauseCell {
  int column;
  uint8_t colour;
};
// The white spot runs from column 36 to 42 and back with a grey cell on
// each side; the cell it left two steps behind goes back to dark grey.
constexpr int PauseFrameCount = 13;
// Column 0 marks an unused slot. The other columns must stay within 35..43, the nine characters of
// PauseText. The first frame repeats the picture the last one leaves, so the loop closes without a
// jump.
constexpr PauseCell PauseFrames[PauseFrameCount][4] = {
    {{35, Grey}, {36, White}, {37, Grey}, {0, 0}},
    {{35, DarkGrey}, {36, Grey}, {37, White}, {38, Grey}},
    {{36, DarkGrey}, {37, Grey}, {38, White}, {39, Grey}},
    {{37, DarkGrey}, {38, Grey}, {39, White}, {40, Grey}},
    {{38, DarkGrey}, {39, Grey}, {40, White}, {41, Grey}},
    {{39, DarkGrey}, {40, Grey}, {41, White}, {42, Grey}},
    {{40, DarkGrey}, {41, Grey}, {42, White}, {43, Grey}},
    {{43, DarkGrey}, {42, Grey}, {41, White}, {40, Grey}},
    {{42, DarkGrey}, {41, Grey}, {40, White}, {39, Grey}},
    {{41, DarkGrey}, {40, Grey}, {39, White}, {38, Grey}},
    {{40, DarkGrey}, {39, Grey}, {38, White}, {37, Grey}},
    {{39, DarkGrey}, {38, Grey}, {37, White}, {36, Grey}},
    {{38, DarkGrey}, {37, Grey}, {36, White}, {35, Grey}},
};
constexpr uint32_t PauseStartDelayMs = 500;
constexpr uint32_t PauseFrameDelayMs = 60;

// The column of the first dot after each label, rows 15..22.
constexpr int FormFirstRow = 15;
constexpr int AnswerColumns[AnswerCount] = {27, 29, 31, 29, 33, 46, 45, 29};

constexpr const char* InitialsPrompt = "Gimme your 2 initials for XX-KWAZ.APP: ";

constexpr int CyclingRow = 22;
constexpr int CyclingColumn = 25;
constexpr uint32_t CyclingDelayMs = 90;
constexpr const char* CyclingTexts[5] = {
    "press escape when bored", "PRESS ESCAPE WHEN BORED", "pr355 3sc4p3 wh3n b0r3d",
    "pRESS eSCAPE wHEN bORED", "Press Escape When Bored",
};

// The cells are written while the palette is dark, so the drawing is not seen. Decode clears
// nothing, so callers clear the screen first.
void show_picture(const uint8_t* picture, uint16_t length) {
  FadeOut();
  Decode(picture, 0, length);
  FadeIn();
}

void play_pause_animation() {
  pc::GotoXY(PauseColumn, PauseRow);
  pc::Delay(PauseStartDelayMs);
  pc::SetTextColour(DarkGrey);
  pc::ConsoleWrite(PauseText);
  for (;;) {
    for (const auto& frame : PauseFrames) {
      pc::Delay(PauseFrameDelayMs);
      for (const PauseCell& cell : frame) {
        if (cell.column == 0) continue;
        pc::GotoXY(cell.column, PauseRow);
        pc::SetTextColour(cell.colour);
        // The character is written again just to change its colour, so it must be the one already
        // there: column 38 takes PauseText[3], the "a".
        pc::ConsoleWriteChar(PauseText[cell.column - PauseColumn]);
      }
    }
    // Keys are checked after a whole pass, so the spot finishes its run first; 13 frames of 60 ms
    // make that up to about 780 ms.
    if (pc::KeyPressed()) return;  // the key is left for the form
  }
}

void fill_form(std::string answers[AnswerCount]) {
  // The first read takes the key that ended the pause.
  pc::GotoXY(AnswerColumns[0], FormFirstRow);
  // The text read here is thrown away, since the first pass of the loop reads answers[0] again
  // from the same place.
  answers[0] = pc::ReadConsoleLine(LineInputMax);
  for (int i = 0; i < AnswerCount; ++i) {
    pc::GotoXY(AnswerColumns[i], FormFirstRow + i);
    // The blank wipes the first dot and moves the cursor on, so typing starts one column further
    // right: column 28 for the first answer.
    pc::ConsoleWrite(" ");
    pc::SetTextColour(Grey);
    answers[i] = pc::ReadConsoleLine(LineInputMax);
  }
}

std::string ask_initials() {
  pc::ClearScreen();
  pc::GotoXY(1, 1);
  pc::SetTextColour(DarkGrey);
  pc::ConsoleWrite(InitialsPrompt);
  pc::SetTextColour(Grey);
  return pc::ReadConsoleLine(LineInputMax);
}

// The five texts are all 23 characters long, so each covers the one before without clearing. A key
// is noticed after a full round, at most about 450 ms later.
void cycle_until_key() {
  for (;;) {
    for (const char* text : CyclingTexts) {
      pc::SetTextColour(Grey);
      pc::GotoXY(CyclingColumn, CyclingRow);
      pc::ConsoleWrite(text);
      pc::Delay(CyclingDelayMs);
    }
    if (pc::KeyPressed()) return;  // read by the music loop
  }
}

// The record of the answers, written as the application file: 0, or the
// DOS error code.
uint16_t write_application(const std::string& file_name, const std::string answers[AnswerCount]) {
  ApplicationRecord record;
  for (int i = 0; i < AnswerCount; ++i) SetAnswerField(record.fields[i], answers[i]);
  return WriteApplicationFile(file_name, record);
}

void report_io_error(uint16_t error, const std::string& file_name) {
  pc::SetTextColour(Grey);
  pc::GotoXY(1, 25);
  pc::ClearToEndOfLine();
  // Initials may run to 255 characters and end up in the file name, so snprintf cuts the message
  // to the 119 characters that fit.
  char text[120];
  std::snprintf(text, sizeof text, "I/O error %u writing %s", static_cast<unsigned>(error),
                file_name.c_str());
  pc::ConsoleWrite(text);
}

// Ends when the song is over or Esc is read. It polls instead of blocking on a key, because the
// song can end with no key pressed. An Esc that ended the closing texts is still waiting, so it
// ends this loop on the first pass.
void play_out_music(int& volume) {
  char key = 0;
  do {
    if (pc::KeyPressed()) {
      key = pc::ReadKey();
      if (key == pc::KeyExtended) {
        // The scan code has its own variable, so `key` keeps the prefix and a scan code cannot be
        // taken for Esc in the loop condition.
        char scan = pc::ReadKey();
        if (scan == pc::ScanUp && volume < 64) {
          volume += VolumeStep;
          KitSetVolume(volume);
        } else if (scan == pc::ScanDown && volume > 0) {
          volume -= VolumeStep;
          KitSetVolume(volume);
        } else if (scan == pc::ScanRight) {
          KitStepOrder(+1);
        } else if (scan == pc::ScanLeft) {
          KitStepOrder(-1);
        }
      }
    }
  } while (KitIsPlaying() && key != pc::KeyEscape);
}

}  // namespace

int RunApplicationGenerator() {
  // With no card or no usable module the program ends before it touches the screen, with the same
  // exit code 0 as a full run.
  if (KitDetectCard(0, 0, 0, 0) == KitCardNone) return 0;
  const int channels = KitLoadModule(MusicFile);
  if (channels == 0) return 0;

  pc::SetVideoMode(0x03);  // the 80x25 colour text mode the program runs in
  const pc::BiosVideoData video = pc::GetBiosVideoData();
  // Read after the mode set, which may change the cursor shape, and before the cursor is hidden,
  // so that both exits below can put it back.
  const uint8_t cursor_start = video.cursor_start_line, cursor_end = video.cursor_end_line;
  pc::SetCursorShape(0x20, 0x00);  // hidden, also while the caller types

  int volume = StartVolume;
  KitSetVolume(volume);
  KitStartPlaying(0);

  // Must come before the first fade: FadeIn climbs to the saved values, and a palette saved while
  // dark would leave the later pictures dark.
  SavePalette();
  FadeOut();
  pc::ClearScreen();
  Decode(TitlePicture, 0, TitlePictureLength);
  FadeIn();
  play_pause_animation();

  pc::ClearScreen();
  show_picture(FormPicture, FormPictureLength);
  std::string answers[AnswerCount];
  fill_form(answers);

  const std::string initials = ask_initials();

  pc::ClearScreen();
  show_picture(ClosingPicture, ClosingPictureLength);
  cycle_until_key();

  const std::string file_name = ApplicationFileName(initials);
  const uint16_t error = write_application(file_name, answers);
  if (error != pc::DosOk) {
    report_io_error(error, file_name);
    pc::SetCursorShape(cursor_start, cursor_end);
    return error;  // the sound stops as the program ends
  }

  play_out_music(volume);

  // The final cursor row depends on the module: row 13 for 4 channels, row 17 for 8.
  pc::GotoXY(1, 9 + channels);
  pc::SetCursorShape(cursor_start, cursor_end);
  return 0;
}

}  // namespace appgen
