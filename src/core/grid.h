#pragma once

#include <cstdint>
#include <vector>

// A two-dimensional Boolean array indexed (row, column). For a maze grid True
// is a wall; the same type holds the snack marks and the editor's marks.
// A default-constructed grid has no cells (the "no grid" of a failed parse).
class BoolGrid {
public:
    BoolGrid() = default;
    BoolGrid(int rows, int columns, bool value = false)
        : m_rows(rows > 0 ? rows : 0), m_columns(columns > 0 ? columns : 0),
          m_cells(std::size_t(m_rows) * std::size_t(m_columns), value ? 1 : 0)
    {
    }

    int rows() const { return m_rows; }
    int columns() const { return m_columns; }
    int lastRow() const { return m_rows - 1; }
    int lastColumn() const { return m_columns - 1; }
    bool isEmpty() const { return m_cells.empty(); }

    bool contains(long long row, long long column) const
    {
        return row >= 0 && column >= 0 && row < m_rows && column < m_columns;
    }
    // Reads outside the grid give false.
    bool at(long long row, long long column) const
    {
        return contains(row, column) && m_cells[index(row, column)] != 0;
    }
    // Writes outside the grid are ignored.
    void set(long long row, long long column, bool value)
    {
        if (contains(row, column))
            m_cells[index(row, column)] = value ? 1 : 0;
    }
    void fill(bool value) { std::fill(m_cells.begin(), m_cells.end(), value ? 1 : 0); }
    // The cells row by row, one byte each: 1 for true, 0 for false.
    const std::uint8_t *cells() const { return m_cells.data(); }

    bool operator==(const BoolGrid &other) const = default;

private:
    std::size_t index(long long row, long long column) const
    {
        return std::size_t(row) * std::size_t(m_columns) + std::size_t(column);
    }

    int m_rows = 0;
    int m_columns = 0;
    std::vector<std::uint8_t> m_cells;
};
