#pragma once

namespace tarnivo {

// The double nearest to the exact value of x rounded to two decimal places, ties to the even
// second decimal. Infinities and NaN come back unchanged; a zero keeps the sign of x.
double RoundResult(double x);

} // namespace tarnivo
