// Where the statistics and plot windows are not built yet (the Windows
// front-end, until they are written over platform/ui), their menu entries
// say so.

#include "platform/ui/DialogWindow.h"
#include "plot/CountsPlotWindow.h"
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

CountsPlotWindow* NewCountsPlotWindow(const BoardLink&, const PolledBoard&, DialogWindow& owner) {
    owner.MessageBox("The plot is not in this build of the program yet.", "Plot Counts");
    return nullptr;
}
