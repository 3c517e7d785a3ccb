#pragma once

// Smooth value noise in [0, 1]. A period (in lattice cells) of 0 means no wrap; a positive period makes
// the noise repeat after that many cells, which is how tiles are made seamless.
struct NoisePeriod {
    int x = 0;
    int y = 0;
};

float valueNoise(float x, float y, unsigned seed, NoisePeriod period = {});

// Sum of `octaves` layers of value noise, each twice the frequency and half the weight of the one before;
// periods double with the frequency so the sum keeps the same tiling. Result in [0, 1].
float fractalNoise(float x, float y, unsigned seed, int octaves, NoisePeriod period = {});
