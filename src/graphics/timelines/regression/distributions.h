#pragma once
// Distribution functions and quantiles of the standard normal, Student's t, F and
// chi-square distributions. A probability outside the open interval (0, 1) or
// degrees of freedom that are not positive give 0, as callers expect; a NaN argument
// gives NaN.

double NormalDistribution(double AX);
double NormalQuantile(double AProbability);
double TDistribution(double AT, double ADegreesOfFreedom);
double TQuantile(double AProbability, double ADegreesOfFreedom);
double FDistribution(double AF, double ADegreesOfFreedom1, double ADegreesOfFreedom2);
double FQuantile(double AProbability, double ADegreesOfFreedom1, double ADegreesOfFreedom2);
double ChiSquareDistribution(double AX, double ADegreesOfFreedom);
double ChiSquareQuantile(double AProbability, double ADegreesOfFreedom);
