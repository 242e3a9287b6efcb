// bare-gmp-power: prints 2**3000000 in decimal with GMP alone, the floor that
// `tarnivo-calc --expression '2**3000000'` is compared with by bench/power-vs-bare-gmp.
#include <gmp.h>

#include <cstdio>
#include <cstdlib>

int main() {
    mpz_t power;
    mpz_init(power);
    mpz_ui_pow_ui(power, 2, 3000000);
    char* digits = mpz_get_str(nullptr, 10, power);
    std::puts(digits);
    std::free(digits);
    mpz_clear(power);
    return 0;
}
