// The module player kit of kwazapp: six calls over the virtual PC's module
// engine (pc/sound.h), in the order the program makes them. Every call but
// detection does nothing when no card was detected.
//
// Card types answer what the card in use would have been: the host's audio
// device and the WAV card mix 44.1 kHz 16-bit stereo, as the Gravis
// Ultrasound driver does, so they report GravisUltrasound; the silent card
// also reports it (it consumes the same stream). No card reports None.
//
// The module is checked for one of the 4-, 6- and 8-channel MOD signatures
// at offset 1080 before the engine loads it.
#pragma once
#include <cstdint>

namespace appgen {

enum KitCardType : uint8_t {
  KitCardNone = 0,
  KitCardSoundBlaster = 1,
  KitCardSoundBlasterPro = 2,
  KitCardGravisUltrasound = 3,
};

// Detect and initialise; port, IRQ and DMA 0 mean "detect". The card type,
// kept for the later calls; the card is shut down when the program ends.
uint8_t KitDetectCard(uint16_t card_type, uint16_t port, uint8_t irq, uint8_t dma);
// Load a MOD module (name up to 127 characters): its channel count, 0 on
// failure.
int KitLoadModule(const char* file_name);
void KitSetVolume(int volume);  // 0..64
// From the first order; loop flag 0 plays the song once.
void KitStartPlaying(int loop_flag);
// Non-zero while the song plays.
int KitIsPlaying();
// -1 or +1: the previous or next order; a step out of the song is ignored.
void KitStepOrder(int direction);

// The channel count a MOD header's signature (offset 1080) gives, 0 when it
// is none of the kit's.
int ModSignatureChannels(const uint8_t signature[4]);

}  // namespace appgen
