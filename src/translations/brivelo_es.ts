<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>TBriveloForm</name>
    <message>
        <source>Step 1</source>
        <translation>Paso 1</translation>
    </message>
    <message>
        <source>Step 2</source>
        <translation>Paso 2</translation>
    </message>
    <message>
        <source>Step 3</source>
        <translation>Paso 3</translation>
    </message>
    <message>
        <source>Last Step</source>
        <translation>Último paso</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opciones</translation>
    </message>
    <message>
        <source>Print Check</source>
        <translation>El cheque</translation>
    </message>
    <message>
        <source>Print Envelope</source>
        <translation>El sobre</translation>
    </message>
    <message>
        <source>Print Pay To The Order Of section</source>
        <translation>Imprimir el beneficiario</translation>
    </message>
    <message>
        <source>Print Pay Amount section</source>
        <translation>Imprimir el importe</translation>
    </message>
    <message>
        <source>Print Memo section</source>
        <translation>Imprimir el concepto</translation>
    </message>
    <message>
        <source>Print sender&apos;s name</source>
        <translation>Imprimir el nombre del remitente</translation>
    </message>
    <message>
        <source>Print sender&apos;s address</source>
        <translation>Imprimir la dirección del remitente</translation>
    </message>
    <message>
        <source>Check Information</source>
        <translation>El cheque</translation>
    </message>
    <message>
        <source>Pay to the order of :</source>
        <translation>Páguese a la orden de:</translation>
    </message>
    <message>
        <source>Check Date </source>
        <translation>Fecha del cheque </translation>
    </message>
    <message>
        <source>Pay amount: (Digital)</source>
        <translation>Importe (cifra):</translation>
    </message>
    <message>
        <source>Pay amount: (Alpha)</source>
        <translation>Importe (letra):</translation>
    </message>
    <message>
        <source>Memo:</source>
        <translation>Concepto</translation>
    </message>
    <message>
        <source>Envelope Information</source>
        <translation>El sobre</translation>
    </message>
    <message>
        <source>Sender</source>
        <translation>Remitente</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>Domicilio</translation>
    </message>
    <message>
        <source>Reciver</source>
        <translation>Destinatario</translation>
    </message>
    <message>
        <source>Design a format</source>
        <translation>Diseño</translation>
    </message>
    <message>
        <source>Check Options:</source>
        <translation>El cheque:</translation>
    </message>
    <message>
        <source>Print the check vertically</source>
        <translation>Imprimir el cheque en vertical</translation>
    </message>
    <message>
        <source>Print the check horizontally</source>
        <translation>Imprimir el cheque en horizontal</translation>
    </message>
    <message>
        <source>Design the check</source>
        <translation>Diseñar el cheque</translation>
    </message>
    <message>
        <source>Envelope Options:</source>
        <translation>El sobre:</translation>
    </message>
    <message>
        <source>Print the envelop vertically</source>
        <translation>Imprimir el sobre en vertical</translation>
    </message>
    <message>
        <source>Print the envelop horizontally</source>
        <translation>Imprimir el sobre en horizontal</translation>
    </message>
    <message>
        <source>Design the envelop</source>
        <translation>Diseñar el sobre</translation>
    </message>
    <message>
        <source>&lt;&lt; Back</source>
        <translation>&lt;&lt; Atrás</translation>
    </message>
    <message>
        <source>Next &gt;&gt;</source>
        <translation>Siguiente &gt;&gt;</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Finalizar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>TCheck_Form</name>
    <message>
        <source>Check Designer</source>
        <translation>Diseño del cheque</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Print test page</source>
        <translation>Página de prueba</translation>
    </message>
</context>
<context>
    <name>TEnv_Form</name>
    <message>
        <source>Envelope Designer</source>
        <translation>Diseño del sobre</translation>
    </message>
    <message>
        <source>Print test page</source>
        <translation>Página de prueba</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
</TS>
