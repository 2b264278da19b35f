#include "tools/modcompose/synth.h"

#include <algorithm>
#include <cmath>

namespace modcompose {
namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double DrumRateHz = 8363.0;

int8_t to_sample(double v) {
  v = std::clamp(v, -1.0, 1.0);
  return static_cast<int8_t>(std::lround(v * 127.0));
}

// A small linear congruential generator: deterministic white noise.
struct Noise {
  uint32_t state = 0x12345678;
  double next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<double>(state >> 8) / static_cast<double>(1 << 23) - 1.0;
  }
};

}  // namespace

std::vector<int8_t> SynthKick() {
  std::vector<int8_t> out;
  const int length = static_cast<int>(DrumRateHz * 0.30);
  double phase = 0;
  for (int i = 0; i < length; ++i) {
    double t = i / DrumRateHz;
    double frequency = 45.0 + 120.0 * std::exp(-t * 30.0);  // pitch drop
    phase += 2 * Pi * frequency / DrumRateHz;
    double click = i < 40 ? (1.0 - i / 40.0) * 0.5 : 0.0;
    double v = std::sin(phase) * std::exp(-t * 9.0) + click * std::sin(phase * 3);
    out.push_back(to_sample(v * 1.1));
  }
  return out;
}

std::vector<int8_t> SynthSnare() {
  std::vector<int8_t> out;
  Noise noise;
  const int length = static_cast<int>(DrumRateHz * 0.22);
  double phase = 0, low = 0;
  for (int i = 0; i < length; ++i) {
    double t = i / DrumRateHz;
    phase += 2 * Pi * (190.0 - 60.0 * t) / DrumRateHz;
    double n = noise.next();
    low += (n - low) * 0.6;  // soften the noise a little
    double v = 0.55 * std::sin(phase) * std::exp(-t * 25.0) + 0.75 * low * std::exp(-t * 14.0);
    out.push_back(to_sample(v));
  }
  return out;
}

std::vector<int8_t> SynthHihat() {
  std::vector<int8_t> out;
  Noise noise;
  const double rate = DrumRateHz * 2;  // played at C-3
  const int length = static_cast<int>(rate * 0.06);
  double previous = 0;
  for (int i = 0; i < length; ++i) {
    double t = i / rate;
    double n = noise.next();
    double high = n - previous;  // crude high-pass
    previous = n;
    out.push_back(to_sample(0.6 * high * std::exp(-t * 60.0)));
  }
  return out;
}

std::vector<int8_t> SynthCrash() {
  std::vector<int8_t> out;
  Noise noise;
  const double rate = DrumRateHz * 2;
  const int length = static_cast<int>(rate * 1.2);
  double previous = 0;
  for (int i = 0; i < length; ++i) {
    double t = i / rate;
    double n = noise.next();
    double high = n - 0.7 * previous;
    previous = n;
    out.push_back(to_sample(0.55 * high * std::exp(-t * 3.5)));
  }
  return out;
}

Tone SynthTone(int shape, int cycle, int duty) {
  Tone tone;
  const int attack_cycles = 8;  // a brighter start that settles into the loop
  for (int k = 0; k <= attack_cycles; ++k) {
    double brightness = 1.0 + 0.35 * (attack_cycles - k) / attack_cycles;
    for (int i = 0; i < cycle; ++i) {
      double x = static_cast<double>(i) / cycle;
      double v;
      if (shape == 0) {
        v = 1.0 - 2.0 * x;
      } else if (shape == 1) {
        v = x * 100 < duty ? 0.8 : -0.8;
      } else {
        v = x < 0.5 ? -1.0 + 4.0 * x : 3.0 - 4.0 * x;
      }
      tone.data.push_back(to_sample(v * 0.85 * brightness));
    }
  }
  tone.loop_length = static_cast<uint32_t>(cycle);
  tone.loop_start = static_cast<uint32_t>(tone.data.size()) - tone.loop_length;
  return tone;
}

}  // namespace modcompose
