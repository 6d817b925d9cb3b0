#pragma once
// The main window's tree and list controls on a plain window, wired into ElementTreeWidgets, for
// tests of the element tree and of the tools working on it.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWidget>
#include <initializer_list>

#include "ui/view/element_tree.h"

struct TreeWidgets {
  TreeWidgets() {
    auto* layout = new QVBoxLayout(&window);
    for (QWidget* w :
         std::initializer_list<QWidget*>{&icbPCB, &tvPCB, &lvComps, &lvLoaded, &txtLoaded,
                                         &txtMounted, &txtUnmounted, &lblUnmounted, &panel})
      layout->addWidget(w);
    widgets.window = &window;
    widgets.tvPCB = &tvPCB;
    widgets.icbPCB = &icbPCB;
    widgets.lvComps = &lvComps;
    widgets.lvLoaded = &lvLoaded;
    widgets.txtLoaded = &txtLoaded;
    widgets.txtMounted = &txtMounted;
    widgets.txtUnmounted = &txtUnmounted;
    widgets.lblUnmounted = &lblUnmounted;
    widgets.checkedCountPanel = &panel;
  }

  QWidget window;
  QComboBox icbPCB;
  QTreeWidget tvPCB, lvComps, lvLoaded;
  QLineEdit txtLoaded, txtMounted, txtUnmounted;
  QLabel lblUnmounted, panel;
  ElementTreeWidgets widgets;
};
