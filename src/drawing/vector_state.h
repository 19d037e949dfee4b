#pragma once
// The raster engine's fills run in 256-bit vector registers and may return with their
// upper halves still in use. Every scalar floating-point instruction of ours (built for
// the plain instruction set) then waits on a merge with those halves until something
// clears them: table fills and walks after a drawing ran half as long again. Work that
// follows raster calls with many numbers of its own clears them first.

inline void ClearUpperVectorHalves() {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  // The instruction exists only where the vector extension does.
  static const bool kVectorExtension = __builtin_cpu_supports("avx");
  if (kVectorExtension) asm volatile("vzeroupper");
#endif
}
