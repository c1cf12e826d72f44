#ifndef WORLDMODEL_POSITIONINGTABLE_H
#define WORLDMODEL_POSITIONINGTABLE_H

#include "foundation/Point.h"

#include <array>
#include <string>
#include <vector>

// One sample of a positioning table for one player: where the player should
// stand (playerPos) when the ball is at ballPos. Metres, program frame (own
// goal line at x = -52.5).
struct PositioningEntry {
    Point ballPos;
    Point playerPos;
};

// Where each player of the formation should stand for a given ball position,
// from a list of sample situations read from a text file.
//
// File format, one sample per line (lines end with a line feed):
//   - an empty line, a line whose first character is '#', and a line holding
//     only blanks, tabs and carriage returns are skipped; a '#' further on in
//     a line starts no comment;
//   - every other line is a data line of 24 numbers separated by tabs: ball
//     x, ball y, then x and y of players 1 to 11. Each number is read with
//     strtod from its field (the text from the tab before it up to the next
//     tab; the first field from the line's start), so blanks before a number
//     are allowed and any text after it up to the next tab is ignored. A
//     field without a number, and every number missing at the end of a short
//     line, reads as 0; numbers after the 24th are ignored.
// Positions are taken exactly as written: program frame, nothing mirrored.
//
// Table i (uniform number or post 1 to 11; index 0 stays empty) holds one
// entry per data line, in file order, so every player has the same number of
// samples. The table owns its entries and copies as a value.
class PositioningTable {
public:
    static constexpr int PLAYER_COUNT = 11;
    // Numbers of a full data line: the ball, then two per player.
    static constexpr int NUMBERS_PER_LINE = 2 + 2 * PLAYER_COUNT;
    // Samples whose ball position is this far from the looked-up ball, or
    // further, are never used, metres.
    static constexpr float FAR_DISTANCE = 1000;
    // Samples of the weighted lookup.
    static constexpr int WEIGHTED_SAMPLE_COUNT = 5;
    // The weighted lookup leaves out a sample whose ball position lies
    // within this distance of the looked-up ball, metres.
    static constexpr float SAME_BALL_DISTANCE = 0.01f;

    // An empty table.
    PositioningTable() = default;

    // Reads the file. An empty file name, or a file that cannot be opened or
    // read, gives an empty table without any message: the deciders build
    // their own tables this way and live with an empty one.
    explicit PositioningTable(const std::string& fileName);

    // Reads a table the program cannot play without, at start-up. A file
    // that cannot be opened or read, or that holds no data line, ends the
    // process with one line on standard error naming the file and exit
    // status 1.
    static PositioningTable readRequired(const std::string& fileName);

    // Removes every entry (the table is empty again).
    void clear();

    // No data line has been read.
    bool isEmpty() const;

    // The entries of uniform number (or post) unum, in file order. unum 0
    // gives the empty list; any value outside 0 to 11 fails an assertion.
    const std::vector<PositioningEntry>& getEntries(int unum) const;

    // The playerPos of unum's entry whose ballPos is nearest to ballPos; of
    // equally near entries the earlier one. (0, 0) when no entry lies nearer
    // than FAR_DISTANCE (an empty table, unum 0). unum as in getEntries.
    Point getNearestPos(int unum, Point ballPos) const;

    // The inverse-distance weighted mean of the playerPos of unum's five
    // entries nearest to ballPos, weights 1 / distance^power. Entries within
    // SAME_BALL_DISTANCE of ballPos are left out. While fewer than five
    // entries are found, each missing one counts as a sample at distance
    // FAR_DISTANCE standing at (0, 0), so the mean is pulled slightly towards
    // (0, 0); an empty list gives (0, 0). unum as in getEntries. The
    // deciders pass power 1.2 (or 1.0).
    Point getWeightedPos(int unum, Point ballPos, float power) const;

private:
    // Opens and reads the file into this (emptied) table; false when it
    // could not be opened or read, with errno telling why (0 when unknown).
    bool read(const std::string& fileName);
    // Appends the samples of one data line.
    void addDataLine(const std::string& line);

    // Index = uniform number (or post); index 0 stays empty.
    std::array<std::vector<PositioningEntry>, PLAYER_COUNT + 1> entries;
};

#endif
