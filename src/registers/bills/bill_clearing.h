#pragma once

struct Context;

// "CLEAR DATA" of the registers' windows: after the question "ARE YOU SURE
// TO CLEAR DATA", removes every bill, its lines, its totals and the dues
// collected on it, at once or not at all. The administrator alone may; others
// are told "YOU ARE NOT AUTHORISED".
void clearEveryBill(Context &context);
