#pragma once
#include "ui/form_base.h"

// Stands in for a window of another part of the program: counts its openings.
class StandInWindow : public FormBase
{
public:
    StandInWindow(Context &context, const QString &name, int *openings = nullptr)
        : FormBase(context, name), m_openings(openings)
    {
    }

protected:
    void load() override
    {
        if (m_openings)
            ++*m_openings;
    }

private:
    int *m_openings;
};
