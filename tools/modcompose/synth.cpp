#include "tools/modcompose/synth.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace modcompose {
namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double DrumRateHz = 8363.0;
// Samples of the fade that brings a one-shot in from 0 and back to 0.
constexpr size_t EdgeFade = 12;

// A small linear congruential generator: deterministic white noise.
struct Noise {
  uint32_t state = 0x12345678;
  double next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<double>(state >> 8) / static_cast<double>(1 << 23) - 1.0;
  }
};

// Rounds to 8-bit samples (full scale 1.0 = 127) so that they add up to
// exactly 0: the samples that rounding moved furthest take the remainder.
// `pinned` samples (those that must stay 0) are left alone.
std::vector<int8_t> round_to_zero_sum(const std::vector<double>& v,
                                      const std::vector<bool>& pinned) {
  std::vector<int8_t> out(v.size());
  std::vector<double> error(v.size());
  long sum = 0;
  for (size_t i = 0; i < v.size(); ++i) {
    const double scaled = std::clamp(v[i], -1.0, 1.0) * 127.0;
    out[i] = static_cast<int8_t>(std::lround(scaled));
    error[i] = out[i] - scaled;
    sum += out[i];
  }
  std::vector<size_t> order(v.size());
  std::iota(order.begin(), order.end(), 0);
  // Too high a sum: lower the samples rounded up the most, and so on.
  const int step = sum > 0 ? -1 : 1;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return step < 0 ? error[a] > error[b] : error[a] < error[b];
  });
  for (size_t k = 0; sum != 0 && k < order.size(); ++k) {
    const size_t i = order[k];
    if (pinned[i] || out[i] + step > 127 || out[i] + step < -127) continue;
    out[i] = static_cast<int8_t>(out[i] + step);
    sum += step;
  }
  return out;
}

double peak_of(const std::vector<double>& v) {
  double peak = 0;
  for (double x : v) peak = std::max(peak, std::abs(x));
  return peak;
}

// A one-shot sample as it is stored: without a constant offset (mean 0),
// starting and ending at 0 so a note neither begins nor ends with a click,
// and within full scale.
std::vector<int8_t> finish_one_shot(std::vector<double> v) {
  const size_t n = v.size();
  // A window that is 1 inside and fades to 0 at both ends.
  std::vector<double> window(n, 1.0);
  for (size_t i = 0; i < std::min(EdgeFade, n); ++i) {
    const double w = static_cast<double>(i) / EdgeFade;
    window[i] = std::min(window[i], w);
    window[n - 1 - i] = std::min(window[n - 1 - i], w);
  }
  for (size_t i = 0; i < n; ++i) v[i] *= window[i];
  // Taking the offset out through the same window keeps the ends at 0.
  const double offset = std::accumulate(v.begin(), v.end(), 0.0) /
                        std::accumulate(window.begin(), window.end(), 0.0);
  for (size_t i = 0; i < n; ++i) v[i] -= offset * window[i];
  const double peak = peak_of(v);
  if (peak > 1.0) {
    for (double& x : v) x /= peak;
  }
  std::vector<bool> pinned(n, false);
  if (n > 0) pinned.front() = pinned.back() = true;
  return round_to_zero_sum(v, pinned);
}

// One cycle of a looped tone: without offset, peak 1, turned so that it
// starts where it crosses 0, with that sample made 0. Played in a loop it
// then flows from its last sample back into 0.
std::vector<double> centred_cycle(std::vector<double> cycle) {
  const size_t n = cycle.size();
  const auto remove_offset = [&](size_t from) {
    const double sum = std::accumulate(cycle.begin(), cycle.end(), 0.0);
    for (size_t i = from; i < n; ++i) cycle[i] -= sum / static_cast<double>(n - from);
  };
  remove_offset(0);
  // The crossing (either way) whose sample lies nearest 0.
  size_t start = 0;
  double best = 3.0;
  for (size_t i = 0; i < n; ++i) {
    const double before = cycle[(i + n - 1) % n];
    if ((before < 0) != (cycle[i] < 0) && std::abs(cycle[i]) < best) {
      best = std::abs(cycle[i]);
      start = i;
    }
  }
  std::rotate(cycle.begin(), cycle.begin() + static_cast<long>(start), cycle.end());
  cycle[0] = 0;
  remove_offset(1);  // what the 0 took away, from the others
  const double peak = peak_of(cycle);
  for (double& x : cycle) x /= peak;
  return cycle;
}

}  // namespace

std::vector<int8_t> SynthKick() {
  std::vector<double> out;
  const int length = static_cast<int>(DrumRateHz * 0.30);
  double phase = 0;
  for (int i = 0; i < length; ++i) {
    double t = i / DrumRateHz;
    double frequency = 45.0 + 120.0 * std::exp(-t * 30.0);  // pitch drop
    phase += 2 * Pi * frequency / DrumRateHz;
    double click = i < 40 ? (1.0 - i / 40.0) * 0.5 : 0.0;
    double v = std::sin(phase) * std::exp(-t * 9.0) + click * std::sin(phase * 3);
    out.push_back(std::clamp(v * 1.1, -1.0, 1.0));  // driven into full scale
  }
  return finish_one_shot(out);
}

std::vector<int8_t> SynthSnare() {
  std::vector<double> out;
  Noise noise;
  const int length = static_cast<int>(DrumRateHz * 0.22);
  double phase = 0, low = 0;
  for (int i = 0; i < length; ++i) {
    double t = i / DrumRateHz;
    phase += 2 * Pi * (190.0 - 60.0 * t) / DrumRateHz;
    double n = noise.next();
    low += (n - low) * 0.6;  // soften the noise a little
    out.push_back(0.55 * std::sin(phase) * std::exp(-t * 25.0) + 0.75 * low * std::exp(-t * 14.0));
  }
  return finish_one_shot(out);
}

std::vector<int8_t> SynthHihat() {
  std::vector<double> out;
  Noise noise;
  const double rate = DrumRateHz * 2;  // played at C-3
  const int length = static_cast<int>(rate * 0.06);
  double previous = 0;
  for (int i = 0; i < length; ++i) {
    double t = i / rate;
    double n = noise.next();
    double high = n - previous;  // crude high-pass
    previous = n;
    out.push_back(0.6 * high * std::exp(-t * 60.0));
  }
  return finish_one_shot(out);
}

std::vector<int8_t> SynthCrash() {
  std::vector<double> out;
  Noise noise;
  const double rate = DrumRateHz * 2;
  const int length = static_cast<int>(rate * 1.2);
  double previous = 0;
  for (int i = 0; i < length; ++i) {
    double t = i / rate;
    double n = noise.next();
    double high = n - 0.7 * previous;
    previous = n;
    out.push_back(0.55 * high * std::exp(-t * 3.5));
  }
  return finish_one_shot(out);
}

Tone SynthTone(int shape, int cycle, int duty) {
  std::vector<double> wave(static_cast<size_t>(cycle));
  for (int i = 0; i < cycle; ++i) {
    double x = static_cast<double>(i) / cycle;
    if (shape == 0) {
      wave[i] = 1.0 - 2.0 * x;
    } else if (shape == 1) {
      wave[i] = x * 100 < duty ? 1.0 : -1.0;
    } else {
      wave[i] = x < 0.5 ? -1.0 + 4.0 * x : 3.0 - 4.0 * x;
    }
  }
  wave = centred_cycle(wave);
  // The swing of the plain shapes (0.85 of full scale, the square 0.8 of
  // that), brighter at the start and never past full scale: a narrow pulse,
  // centred, reaches further up than down.
  const auto [low, high] = std::minmax_element(wave.begin(), wave.end());
  const double level = (shape == 1 ? 0.68 : 0.85) * 2.0 / (*high - *low);
  Tone tone;
  const int attack_cycles = 8;  // a brighter start that settles into the loop
  std::vector<bool> pinned(wave.size(), false);
  pinned[0] = true;
  for (int k = 0; k <= attack_cycles; ++k) {
    const double brightness = 1.0 + 0.35 * (attack_cycles - k) / attack_cycles;
    std::vector<double> scaled(wave);
    for (double& x : scaled) x *= std::min(level * brightness, 1.0);
    const std::vector<int8_t> samples = round_to_zero_sum(scaled, pinned);
    tone.data.insert(tone.data.end(), samples.begin(), samples.end());
  }
  tone.loop_length = static_cast<uint32_t>(cycle);
  tone.loop_start = static_cast<uint32_t>(tone.data.size()) - tone.loop_length;
  return tone;
}

}  // namespace modcompose
