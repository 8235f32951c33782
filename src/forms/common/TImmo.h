#pragma once
#include <vector>

// A principal property unit of the Modello 69 with its appurtenances (one level only).
// Held by value: the tree owns its lists, and replacing it frees the old one.
class TImmo {
public:
    explicit TImmo(int id) : Id(id) {}

    int Id = 0;                    // the Id of an Immobili row
    std::vector<TImmo> Pertinenze; // appurtenances, in table order
};
