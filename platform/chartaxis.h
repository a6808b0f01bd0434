#pragma once
// Charts of whole numbers (days as MMDD, quantities, thousands of Rupiah): ticks on whole steps
// of 1, 2, 5, 10, 20, ..., so no label repeats a rounded value.
class QValueAxis;

// margin: room left beyond the lowest and the highest value.
void FitWholeAxis(QValueAxis *axis, double lo, double hi, double margin = 1);
