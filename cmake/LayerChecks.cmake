# An upward call fails the build. A static library never reports a symbol it
# lacks, so each layer's objects (all of them, not only those something pulls
# in) are linked into a small program together with the layers below it and
# nothing else: a call into a layer above is an undefined reference there.
# A program reports those by default, as -Wl,--no-undefined makes a shared
# library do, without compiling every object again as position-independent
# code.
function(flickvane_layer_check layer)
  cmake_parse_arguments(arg "" "" "BELOW;EXTRA_SOURCES" ${ARGN})
  set(check ${layer}_layer_check)
  add_executable(${check} ${CMAKE_SOURCE_DIR}/cmake/layer_check_main.cpp
                          $<TARGET_OBJECTS:${layer}> ${arg_EXTRA_SOURCES})
  target_link_libraries(${check} PRIVATE ${arg_BELOW})
  set_target_properties(${check} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/layer_checks)
endfunction()

flickvane_layer_check(flickvane_platform_core)
flickvane_layer_check(flickvane_base BELOW flickvane_platform_core ${CMAKE_DL_LIBS} ZLIB::ZLIB PkgConfig::UCHARDET)
flickvane_layer_check(flickvane_roads BELOW flickvane_base ICU::i18n ICU::uc)
flickvane_layer_check(flickvane_app_core BELOW flickvane_roads pugixml::pugixml)
flickvane_layer_check(flickvane_platform
  BELOW flickvane_platform_core Qt6::Widgets Qt6::Network Qt6::QuickWidgets Qt6::WebEngineCore Qt6::WebEngineWidgets QCoro6::Core)
flickvane_layer_check(flickvane_components_qt BELOW flickvane_platform flickvane_base)
