/*
 * Designs and runs one second-order filter section from its kind, normalised frequency, Q and gain
 * in dB. Each setter stores its value and recomputes all five coefficients through
 * UpdateCoefficients. Process pushes one sample through those coefficients and the two state
 * values, working in double and rounding the result to float.
 */
#pragma once

#include <cmath>
#include <cstdint>

enum class BiquadType : std::int32_t
{
  Lowpass,
  Highpass,
  Bandpass,
  Notch,
  Peak,
  LowShelf,
  HighShelf
};

// Second-order section, H(z) = (a0 + a1 z^-1 + a2 z^-2) / (1 + b1 z^-1 + b2 z^-2),
// designed in double and run in transposed direct form II.
struct BiquadFilter
{
  BiquadType kind = BiquadType::Lowpass;
  double a0 = 1.0;
  double a1 = 0.0;
  double a2 = 0.0;
  double b1 = 0.0;
  double b2 = 0.0;
  // Frequency is a fraction of the sample rate, so 1 kHz at 48 kHz is about 0.0208.
  double frequency = 0.5;
  double q = 0.707;
  double gainDb = 0.0;
  // z1 and z2 are the transposed direct form II state, carried from one Process call to the next.
  double z1 = 0.0;
  double z2 = 0.0;

  // Until something designs the filter, a0 = 1 with all else 0, so input passes through unchanged.
  BiquadFilter() = default;

  BiquadFilter(BiquadType kind, double frequency, double q, double gainDb)
      : kind(kind), frequency(frequency), q(q), gainDb(gainDb)
  {
    UpdateCoefficients();
    z1 = 0.0;
    z2 = 0.0;
  }

  // Unlike the four-argument constructor, this and the single setters leave z1 and z2 alone, so
  // retuning while running keeps the state.
  void Configure(BiquadType newKind, double newFrequency, double newQ, double newGainDb)
  {
    kind = newKind;
    frequency = newFrequency;
    q = newQ;
    gainDb = newGainDb;
    UpdateCoefficients();
  }

  void SetKind(BiquadType newKind)
  {
    kind = newKind;
    UpdateCoefficients();
  }
  void SetFrequency(double newFrequency)
  {
    frequency = newFrequency;
    UpdateCoefficients();
  }
  void SetQ(double newQ)
  {
    q = newQ;
    UpdateCoefficients();
  }
  void SetGainDb(double newGainDb)
  {
    gainDb = newGainDb;
    UpdateCoefficients();
  }

  void UpdateCoefficients()
  {
    constexpr double kPi = 3.141592653589793;
    // Outside (0, 0.5) tan() degenerates and the poles leave the unit circle (a 20 kHz shelf at 32
    // kHz runs away).
    double f = frequency;
    // The negated comparisons send NaN to the lower bound; 0.5 and above is clamped to 0.49.
    if (!(f > 0.0))
    {
      f = 1.0e-5;
    }
    else if (!(f < 0.5))
    {
      f = 0.49;
    }

    // V comes from |gainDb| (±6 dB gives V ≈ 1.995). Each cut branch swaps the boost's numerator
    // and denominator, so a cut is the exact inverse of a boost of the same size.
    const double v = std::pow(10.0, std::fabs(gainDb) / 20.0);
    // K = tan(pi f) prewarps the frequency for the bilinear transform; for example, f = 0.25 gives
    // K = 1.
    const double k = std::tan(f * kPi);
    const double k2 = k * k;
    // The gain kinds divide by Q once and scale K; the plain kinds divide K by Q.
    const double kq = (1.0 / q) * k;
    const double vkq = (v / q) * k;
    // 0 dB counts as a boost; with V = 1 every gain branch reduces to a0 = 1, a1 = b1, a2 = b2,
    // which is flat.
    const bool boost = gainDb >= 0.0;

    switch (kind)
    {
      case BiquadType::Lowpass:
      {
        // n scales everything so the denominator's leading term is 1. At f = 0.25 and Q = 0.707: n
        // ≈ 0.293, a0 ≈ 0.293, a1 ≈ 0.586, b1 = 0, b2 ≈ 0.172, and the DC gain is (0.293 + 0.586 +
        // 0.293) / 1.172 ≈ 1.
        const double n = 1.0 / (1.0 + k / q + k2);
        a0 = k2 * n;
        a1 = a0 + a0;
        a2 = a0;
        b1 = 2.0 * (k2 - 1.0) * n;
        b2 = (1.0 - k / q + k2) * n;
        break;
      }
      case BiquadType::Highpass:
      {
        const double n = 1.0 / (1.0 + k / q + k2);
        a0 = n;
        a1 = -2.0 * n;
        a2 = n;
        b1 = 2.0 * (k2 - 1.0) * n;
        b2 = (1.0 - k / q + k2) * n;
        break;
      }
      case BiquadType::Bandpass:
      {
        const double n = 1.0 / (1.0 + k / q + k2);
        a0 = (k / q) * n;
        a1 = 0.0;
        a2 = -a0;
        b1 = 2.0 * (k2 - 1.0) * n;
        b2 = (1.0 - k / q + k2) * n;
        break;
      }
      case BiquadType::Notch:
      {
        const double n = 1.0 / (1.0 + k / q + k2);
        a0 = (1.0 + k2) * n;
        a1 = 2.0 * (k2 - 1.0) * n;
        a2 = a0;
        b1 = a1;
        b2 = (1.0 - k / q + k2) * n;
        break;
      }
      case BiquadType::Peak:
        if (boost)
        {
          const double n = 1.0 / (1.0 + kq + k2);
          a0 = (1.0 + vkq + k2) * n;
          a1 = 2.0 * (k2 - 1.0) * n;
          a2 = (1.0 - vkq + k2) * n;
          b1 = a1;
          b2 = (1.0 - kq + k2) * n;
        }
        else
        {
          const double n = 1.0 / (1.0 + vkq + k2);
          a0 = (1.0 + kq + k2) * n;
          a1 = 2.0 * (k2 - 1.0) * n;
          a2 = (1.0 - kq + k2) * n;
          b1 = a1;
          b2 = (1.0 - vkq + k2) * n;
        }
        break;
      case BiquadType::LowShelf:
        if (boost)
        {
          const double n = 1.0 / (1.0 + kq + k2);
          a0 = (1.0 + vkq + v * k2) * n;
          a1 = 2.0 * (v * k2 - 1.0) * n;
          a2 = (1.0 - vkq + v * k2) * n;
          b1 = 2.0 * (k2 - 1.0) * n;
          b2 = (1.0 - kq + k2) * n;
        }
        else
        {
          const double n = 1.0 / (1.0 + vkq + v * k2);
          a0 = (1.0 + kq + k2) * n;
          a1 = 2.0 * (k2 - 1.0) * n;
          a2 = (1.0 - kq + k2) * n;
          b1 = 2.0 * (v * k2 - 1.0) * n;
          b2 = (1.0 - vkq + v * k2) * n;
        }
        break;
      case BiquadType::HighShelf:
        if (boost)
        {
          const double n = 1.0 / (1.0 + kq + k2);
          a0 = (v + vkq + k2) * n;
          a1 = 2.0 * (k2 - v) * n;
          a2 = (v - vkq + k2) * n;
          b1 = 2.0 * (k2 - 1.0) * n;
          b2 = (1.0 - kq + k2) * n;
        }
        else
        {
          const double n = 1.0 / (v + vkq + k2);
          a0 = (1.0 + kq + k2) * n;
          a1 = 2.0 * (k2 - 1.0) * n;
          a2 = (1.0 - kq + k2) * n;
          b1 = 2.0 * (k2 - v) * n;
          b2 = (v - vkq + k2) * n;
        }
        break;
      default:
        // Unknown kinds keep whatever design was in force.
        break;
    }
  }

  float Process(float x)
  {
    const double in = x;
    // y uses the state left by the previous sample, and z1 must be updated before z2 because it
    // reads the old z2.
    const double y = a0 * in + z1;
    z1 = a1 * in + z2 - b1 * y;
    z2 = a2 * in - b2 * y;
    // Only the output is narrowed to float; the state keeps double precision.
    return static_cast<float>(y);
  }
};
