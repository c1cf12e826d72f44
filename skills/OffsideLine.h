#ifndef SKILLS_OFFSIDELINE_H
#define SKILLS_OFFSIDELINE_H

class WorldModelBase;

// The x of the opponents' offside line over the whole width of the field, in
// the program's frame (our goal at x = -52.5), never below 0. A pure query of
// the world model's estimate (the player's WorldModel is passed).
//
// The line is the largest x of:
// - the opponents known by uniform number that were seen or heard within the
//   last 9 cycles and are not flagged as goalkeeper;
// - the valid opponents known only by team that are not flagged as
//   goalkeeper; while no valid opponent known by number is flagged as
//   goalkeeper, the deepest of these (the largest x) is held back as the
//   presumed goalkeeper and does not count;
// - the ball.
float getOffsideLine(const WorldModelBase* worldModel);

// The same rule over a strip of the field: only the opponents whose y lies
// strictly within halfWidth of y count, and of those known only by team only
// the valid ones seen or heard within the last halfKnownMaxAge cycles.
// The goalkeeper test looks at the whole field.
float getOffsideLine(const WorldModelBase* worldModel, float y, float halfWidth, unsigned int halfKnownMaxAge);

#endif
