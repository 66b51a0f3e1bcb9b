# The resources only the window layers read: resource and command ids, menus,
# accelerators, dialog templates and images. Data without Qt, on the window
# layer's constants.
add_library(res_ui STATIC
  ${CMAKE_CURRENT_LIST_DIR}/accelerators.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialog_templates.cpp
  ${CMAKE_CURRENT_LIST_DIR}/images.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menus.cpp
)
nomika_include_root(res_ui DIRS res)
target_link_libraries(res_ui PUBLIC platform_ui_constants platform_core)
