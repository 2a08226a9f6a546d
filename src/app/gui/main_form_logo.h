#pragma once
// The picture behind the main window's child windows: the installation's
// own bitmap when the data root holds one, else the owner's name over the
// current company's name in white on navy.
#include <QImage>
#include <QString>
#include <string>

namespace kelm {

// The logo file of the installation: data root + user code + ".bmp"; empty
// when there is none.
QString TryFindImageFile(const std::string& dataRoot, const std::string& userCode);

// The two lines at the largest sizes (two points below 32 and 22, then in
// steps of two) whose wider line stays under 80 percent of the screen
// width. Equal lines are drawn once.
QImage BuildLogoFromName(const std::string& firstLine, const std::string& secondLine, int screenWidth);

// What the start-up and a change of company show.
QImage MainFormLogo(const std::string& dataRoot, const std::string& userCode, const std::string& ownerName,
                    const std::string& companyName, int screenWidth);

}  // namespace kelm
