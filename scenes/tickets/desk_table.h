#pragma once

#include <array>
#include <string_view>

#include "engine/core/geometry.h"
#include "scenes/frame/carry_def.h"

// Where everything at the ticket desk stands and how long each step takes.
namespace desk {

inline constexpr int kCustomers = 4;
inline constexpr int kChoices = 4;
// Slots picked by the stored "chr" value plus one.
inline constexpr int kSlots = 4;

// --- the four customers ----------------------------------------------------------------

struct TurnDef {
    eng::Vec2 start;          // where the customer waits before walking in
    eng::Vec2 counter;        // where they stand to order
    std::string_view thanks;  // said when the ticket reaches them
};

// Customer 1 is already at the counter; the others wait off the right edge.
inline constexpr std::array<TurnDef, kCustomers> kTurns{{
    {.start = {588, 320}, .counter = {588, 320}, .thanks = "m_thanks.mp3"},
    {.start = {1548, 320}, .counter = {588, 320}, .thanks = "m_thank_u.mp3"},
    {.start = {1548, 370}, .counter = {588, 320}, .thanks = "m_thank.mp3"},
    {.start = {1548, 370}, .counter = {588, 390}, .thanks = "m_thanx.mp3"},
}};

// --- by slot ---------------------------------------------------------------------------

struct SlotDef {
    eng::Vec2 lips;
    // The ticket flies to this point + kHandOverOffset.
    eng::Vec2 handOver;
};

inline constexpr std::array<SlotDef, kSlots> kSlotDefs{{
    {.lips = {48, 260}, .handOver = {548, 270}},
    {.lips = {125, 188}, .handOver = {548, 190}},
    {.lips = {110, 278}, .handOver = {548, 190}},
    {.lips = {108, 196}, .handOver = {548, 190}},
}};
inline constexpr eng::Vec2 kHandOverOffset{-10, 50};

// --- the desk ----------------------------------------------------------------------------

inline constexpr eng::Vec2 kCentre{548, 320};
inline constexpr eng::Vec2 kPrinter{848, 195};
inline constexpr eng::Vec2 kTicketRest{748, 120};
inline constexpr eng::Vec2 kTvButton{228, 220};
inline constexpr eng::Vec2 kMenuBoard{448, 200};
inline constexpr std::array<eng::Vec2, kChoices> kChoicePlaces{{{363, 250}, {363, 160}, {508, 260}, {508, 170}}};

// The speech bubble and its icon sit above the counter, where customer 1 stands.
inline constexpr eng::Vec2 kBubbleCounter{588, 320};
inline constexpr eng::Vec2 kBubbleOffset{60, 200};
inline constexpr eng::Vec2 kIconOffset{60, 220};
inline constexpr float kIconScale = 0.5f;

// Customers leave off the right edge, with their eyes and their ticket.
inline constexpr eng::Vec2 kLeaveBy{1000, 0};

// --- draw order ------------------------------------------------------------------------

inline constexpr int kBackgroundZ = -1;
inline constexpr int kCustomerZ = 0;  // customers, their eyes, the lips
inline constexpr int kDeskZ = 1;
inline constexpr int kBubbleZ = 1;    // bubble and icon, over the desk
inline constexpr int kPrinterZ = 2;
inline constexpr int kTvZ = 2;
inline constexpr int kMenuBoardZ = 4;
inline constexpr int kChoiceZ = 5;
inline constexpr int kTicketZ = 5;

// --- timings, seconds ------------------------------------------------------------------

// After the TV tap the bubble waits, then grows; then the wanted item shows.
inline constexpr double kBubbleWait = 1.0;
inline constexpr double kBubbleGrow = 1.0;
// A right choice: printing starts a second later.
inline constexpr double kPrintAfterChoice = 1.0;
// The printer shakes up and down ten times, 0.1 s a move, and ends where it began.
inline constexpr int kShakeMoves = 10;
inline constexpr double kShakeMove = 0.1;
inline constexpr eng::Vec2 kShakeBy{0, 10};
// The printed ticket lies still this long before it can be picked up.
inline constexpr double kTicketSettle = 0.5;
// A ticket let go away from the customer slides back.
inline constexpr double kSlideBack = 0.5;
// The hand-over: the ticket flies to the customer, they say thanks and pause, then leave.
inline constexpr double kHandOverFlight = 0.5;
inline constexpr double kThanksPause = 1.0;
inline constexpr double kLeave = 1.0;
// The next customer walks in after a pause, then stands a moment before ordering.
inline constexpr double kNextWait = 1.5;
inline constexpr double kWalkIn = 0.5;
inline constexpr double kArrivePause = 0.5;
// After the last customer the finish button comes.
inline constexpr double kFinishAfterLeave = 1.0;

// --- sounds --------------------------------------------------------------------------

inline constexpr std::string_view kClick = "m_click.mp3";
inline constexpr std::string_view kRight = "m_sparking.mp3";
inline constexpr std::string_view kWrong = "m_error.mp3";
inline constexpr std::string_view kPrinting = "m_printer.mp3";

// --- the ticket in the hand ------------------------------------------------------------

// It rides under the finger at its own size; let go of, it slides back and the desk stays
// busy until it is there.
inline constexpr CarryDef kTicketCarry{
    .offset = {0, 0}, .heldScale = 1.0f, .homeSeconds = kSlideBack, .lockedUntilHome = true, .pickSound = kClick};

}  // namespace desk
