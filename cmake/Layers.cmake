# The layers, lowest first, and what each may use. CheckLayers.cmake holds every #include against this same table.

if(WIN32)
  corvane_layer(Platform FOLDERS Platform Platform/Win32 USES gdi32 winmm ws2_32)
else()
  corvane_layer(Platform FOLDERS Platform Platform/Posix USES ${CMAKE_DL_LIBS})
endif()

corvane_layer(Common FOLDERS Common Common/Records USES Platform)

corvane_layer(ZuFileLib FOLDERS SharedSource/DataIO/ZuFileLib USES Common)

corvane_layer(ZupConverter FOLDERS ZupConverter USES ZuFileLib)

corvane_layer(VisionAlgorithms VECTORIZE
  FOLDERS VisionAlgorithms VisionAlgorithms/Core VisionAlgorithms/Region VisionAlgorithms/Pattern
          VisionAlgorithms/Area VisionAlgorithms/Tuning
  USES Common)

corvane_layer(Model FOLDERS SharedSource/DataIO/Model USES Common)

corvane_layer(Link FOLDERS SharedSource/DataIO/Link USES Model)

corvane_layer(Simulator FOLDERS Simulator/Command Simulator/Manager Simulator/Doc USES Link VisionAlgorithms)

corvane_layer(CommLibImpl FOLDERS SharedSource/CommLibImpl USES Link Simulator)

corvane_layer(Archive FOLDERS SharedSource/DataIO/Archive USES CommLibImpl ZuFileLib)

corvane_layer(Draw VECTORIZE FOLDERS SharedSource/DataIO/Draw USES Model VisionAlgorithms)

corvane_layer(LibraryIF FOLDERS SharedSource/LibraryIF USES CommLibImpl ZuFileLib)

corvane_layer(Accessors FOLDERS SharedSource/ControlLayer/Accessors USES Model)

corvane_layer(ControlLayer
  FOLDERS SharedSource/ControlLayer SharedSource/ControlLayer/Commands
  USES Archive Draw LibraryIF)
