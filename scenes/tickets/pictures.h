/*
 * Builds the file names the desk's sprites are created from, with the fixed names beside them;
 * nothing here checks a number's range.
 */
#pragma once

#include <string>

// The desk's picture names that carry a number; customers and menu items count from 1.
namespace desk {

inline std::string customerPicture(int k) { return "p1_chr_" + std::to_string(k) + ".png"; }
inline std::string eyesOpenPicture(int k) { return "p4_chr_" + std::to_string(k) + "_eyes.png"; }
inline std::string eyesClosedPicture(int k) { return "p4_chr_" + std::to_string(k) + "_eyesClosed.png"; }
// Takes chrSlotFrom's result as it is, since that already counts from 1.
inline std::string lipsPicture(int slot) { return "p4_chr_" + std::to_string(slot) + "_lips.png"; }
// Callers add one to zero-based values: page 0 with answer 2 arrives as 1 and 3, giving
// "p1_menu_1_btn_3.png".
inline std::string menuPicture(int page, int item) {
    return "p1_menu_" + std::to_string(page) + "_btn_" + std::to_string(item) + ".png";
}

inline constexpr const char* kDesk = "p1_desk.png";
inline constexpr const char* kPrinterPicture = "p1_printer.png";
inline constexpr const char* kTicket = "p1_printer_ticket.png";
inline constexpr const char* kTv = "p1_btn_tv.png";
inline constexpr const char* kBubble = "p1_notification.png";
inline constexpr const char* kMenuBoardPicture = "p1_menu_bg.png";

}  // namespace desk
