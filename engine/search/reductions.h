// How many plies the selective search takes off a late quiet move: growing
// with the depth left and with how late the move comes, both on a
// logarithmic scale, so that deep nodes prune their tail hard and shallow
// ones hardly at all.
#pragma once

namespace reductions {
constexpr int TABLE_SIZE = 64;
constexpr double LN2 = 0.69314718055994530942;
// Reduction = BASE + ln(depth) * ln(move number) / DIVISOR.
constexpr double BASE = 0.75;
constexpr double DIVISOR = 2.25;

// ln x for x >= 1: halved down to [1, 2), then the atanh series.
constexpr double Ln(double x) {
    double halvings = 0;
    while (x >= 2) {
        x /= 2;
        halvings += 1;
    }
    const double y = (x - 1) / (x + 1);
    double term = y;
    double sum = 0;
    for (int k = 1; k < 40; k += 2) {
        sum += term / k;
        term *= y * y;
    }
    return halvings * LN2 + 2 * sum;
}

struct Table {
    int plies[TABLE_SIZE][TABLE_SIZE];
};

constexpr Table Build() {
    Table table{};
    for (int depth = 1; depth < TABLE_SIZE; depth++)
        for (int move = 1; move < TABLE_SIZE; move++)
            table.plies[depth][move] = static_cast<int>(BASE + Ln(depth) * Ln(move) / DIVISOR);
    return table;
}

constexpr Table TABLE = Build();
}  // namespace reductions

// The reduction of the move-th move tried at a node with depth plies left.
constexpr int LateMoveReduction(int depth, int move) {
    const int d = depth < reductions::TABLE_SIZE ? depth : reductions::TABLE_SIZE - 1;
    const int m = move < reductions::TABLE_SIZE ? move : reductions::TABLE_SIZE - 1;
    return reductions::TABLE.plies[d][m];
}
