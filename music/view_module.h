// ViewModule: the module player screen. Plays the MOD or S3M module named
// by the request through the sound kit and shows, while it plays, tempo,
// row, order position, pattern, master volume and one of the channel views
// (player_views.h) above the logo panel of rows 13..25. Keys: Esc stops,
// Left/Right change the order, PgUp/PgDn the view, "+"/"-" the volume, F10
// looping, F9 restarts the song. With looping off the player returns once
// the song has wrapped. Volume, view and looping stay in the settings.
//
// Every kit error ends the program through the kit's error routine, after
// the settings have been saved.
#pragma once
#include "shell/view_request.h"

void ViewModule(const ViewRequest& request);

// "+" and "-" within 0..64; any other key, or a step past a limit, leaves
// the volume as it is.
int AdjustPlayerVolume(int volume, char key);

// Flipped by F9 and written into the module's flag byte on a restart; not
// saved.
extern bool ModuleRestartFlag;
