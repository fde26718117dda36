#pragma once
#include "billing/window/frmbill.h"

// The bill edit window: a saved bill found by its reference and bill date,
// changed, written back in its place and printed; the billing window's
// design as FRMBILL::designOf(Mode::BillEdit) sets it apart.
class FRMBILLE : public FRMBILL
{
public:
    explicit FRMBILLE(Context &context) : FRMBILL(context, Mode::BillEdit) {}
};
