#pragma once

#include <QIcon>
#include <QPixmap>

// The program's own pictures, painted at run time: nothing is loaded from files.
namespace artwork {

QPixmap splashPicture();     // 493 x 370, the start-up screen
QPixmap backgroundPicture(); // stretched behind the main window's client area

QIcon usersIcon();
QIcon calculatorIcon();
QIcon upgradeIcon();
QIcon exitIcon();

} // namespace artwork
