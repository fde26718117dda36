#pragma once
#include "ui/form_base.h"

#include <array>

class QPushButton;

// The template loader: each button replaces the report lines of one standard
// test by the lines of its template table.
class FRMAUTOENT : public FormBase
{
    Q_OBJECT
public:
    explicit FRMAUTOENT(Context &context);

    std::array<QPushButton *, 11> Command{}; // Command1 .. Command10 at [1]..[10]
};
