#pragma once
// Amounts are Rupiah held as double, as the stored numeric columns hand them back: whole
// amounts stay exact (every integer below 2^53 is), and the fractions the counter can make
// (a 10 % discount on 3,333 is 333.3) survive until the rule that rounds them says so.
using Money = double;
