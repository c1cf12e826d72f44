// The post numbers of WorldModelUtilities: the process-wide table of every
// teammate's post, its defaults, its writer and its two lookups.

#include "worldmodel/WorldModelUtilities.h"

#include "foundation/Assert.h"
#include "foundation/Logger.h"

namespace {

// Default posts of uniform numbers 2 to 11 (index = uniform number - 2).
const int32_t DEFAULT_POSTS[WorldModelUtilities::POST_TABLE_SIZE - 2] = {5, 4, 3, 2, 8, 7, 6, 10, 9, 11};
// The first uniform number with a default and a fallback post.
const int FIRST_FIELD_UNUM = 2;

bool isTableIndex(int unum)
{
    return unum >= 0 && unum < WorldModelUtilities::POST_TABLE_SIZE;
}

} // namespace

int32_t WorldModelUtilities::postNumTable[POST_TABLE_SIZE] = {};

// Also the order in which a marking-table slot 0 to 6 names a post.
const int32_t WorldModelUtilities::fallbackPostTable[POST_TABLE_SIZE - 2] = {5, 4, 7, 3, 2, 8, 6, 10, 9, 11};

void WorldModelUtilities::initPostNums()
{
    for (int unum = FIRST_FIELD_UNUM; unum < POST_TABLE_SIZE; ++unum)
        postNumTable[unum] = DEFAULT_POSTS[unum - FIRST_FIELD_UNUM];
}

void WorldModelUtilities::setPostNum(int unum, int post)
{
    ASSERT(isTableIndex(unum));
    postNumTable[unum] = post;
}

int WorldModelUtilities::getPostNum(int unum)
{
    ASSERT(isTableIndex(unum));
    const int post = postNumTable[unum];
    if (post != NO_POST)
        return post;
    logger["MainLog"] << "postnumof " << unum << " == 99 !!" << std::endl;
    return unum >= FIRST_FIELD_UNUM ? fallbackPostTable[unum - FIRST_FIELD_UNUM] : NO_POST;
}

int WorldModelUtilities::getUnumOfPost(int post)
{
    for (int unum = FIRST_FIELD_UNUM; unum < POST_TABLE_SIZE; ++unum)
        if (postNumTable[unum] == post)
            return unum;
    return NO_UNUM;
}

void WorldModelUtilities::resetPostNums()
{
    for (int32_t& post : postNumTable)
        post = 0;
}
