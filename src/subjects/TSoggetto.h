#pragma once
#include <QString>

// A person or company with identity, birth and address data.
class TSoggetto {
public:
    TSoggetto() = default;
};
