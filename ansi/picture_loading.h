// Loading a text file into the ScrollbackBuffer behind a "Loading ANSI
// Screen.." box whose last title character spins (codes 128 to 135 of the
// program's font, one step every 20 lines).
#pragma once

#include "ansi/buffer_ansi_device.h"
#include "ansi/text_file_reader.h"

enum class KeyStopsLoading : bool { No, Yes };

// Shows the box, then writes the file line by line (CR LF at each line end)
// to `device`, which the caller has prepared and cleared. With
// KeyStopsLoading::Yes a waiting key stops it after a line (and stays
// waiting). Returns whether a read error came up.
bool LoadPictureWithSpinner(TextFileReader& reader, BufferAnsiDevice& device, KeyStopsLoading stop);

// The message when the ScrollbackBuffer cannot be had after all: what was
// needed, what is free; waits for a key.
void ShowScrollbackMemoryMessage();
