// Where the page sits on the 1024 x 768 screen and on the off-screen surface: 844 x 588 pixels
// at (90, 90). Pages are at most this size; the frame's bands fill the screen around it.
#pragma once

const int PAGE_LEFT = 90;
const int PAGE_TOP = 90;
const int PAGE_WIDTH = 844;
const int PAGE_HEIGHT = 588;
const int PAGE_RIGHT = PAGE_LEFT + PAGE_WIDTH;
const int PAGE_BOTTOM = PAGE_TOP + PAGE_HEIGHT;
