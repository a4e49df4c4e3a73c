#pragma once

#include <QWidget>

namespace k417 {

class ReportDocument;

// One page of a report on screen, drawn when it is shown, at a zoom.
class PagePreview : public QWidget {
    Q_OBJECT
  public:
    explicit PagePreview(QWidget* parent = nullptr);

    void setDocument(const ReportDocument* doc);
    void setPage(int page);
    // Screen pixels per report pixel.
    void setZoom(double zoom);
    double zoom() const { return zoom_; }
    int page() const { return page_; }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const ReportDocument* doc_ = nullptr;
    int page_ = 1;
    double zoom_ = 1;
};

}  // namespace k417
