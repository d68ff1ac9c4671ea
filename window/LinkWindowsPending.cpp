// Where the statistics window is not built yet (the Windows front-end, until
// it is written over platform/ui), its menu entry says so.

#include "platform/ui/DialogWindow.h"
#include "statistics/LinkStatisticsWindow.h"

namespace {

class NotInThisBuild final : public LinkStatisticsWindow {
public:
    explicit NotInThisBuild(DialogWindow& owner) : m_owner(owner) {}
    void ShowOnTop() override {
        m_owner.AfxMessageBox("The link statistics are not in this build of the program yet.");
    }

private:
    DialogWindow& m_owner;
};

} // namespace

std::unique_ptr<LinkStatisticsWindow> MakeLinkStatisticsWindow(BoardLink&,
                                                               std::function<PolledBoard()>,
                                                               const std::string&,
                                                               DialogWindow& owner) {
    return std::make_unique<NotInThisBuild>(owner);
}
