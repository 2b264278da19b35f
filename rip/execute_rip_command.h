// ExecuteRipCommand: one collected RIPscrip command carried out on the
// graphics library (graphics must be started).
#pragma once
#include <cstdint>

// `command` holds `length` characters, without the leading '|'.
void ExecuteRipCommand(const char* command, uint16_t length);
